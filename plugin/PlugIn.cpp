/*
 * Answers the host's requests for a resource file and for registration from the module's static
 * objects.
 */
#include "plugin/PlugIn.h"

#include "conduit/plugin/ImplementationRecord.h"
#include "plugin/ModuleStatics.h"
#include "plugin/ResourceFile.h"

namespace conduit {

HostFile PlugIn::GetResourceFile() {
  WResourceAccess access(&ModuleResourceFile());
  // Copied into the return value before the local access object is destroyed.
  return *access.GetResourceFile();
}

void PlugIn::RegisterImplementations(PlugInID id) {
  conduit::RegisterImplementations(ModuleImplementations(), id);
}

}  // namespace conduit
