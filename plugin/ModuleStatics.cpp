// Every static object of the module, in one translation unit so that the language, not the
// linker, fixes the order in which they are built.
#include "plugin/ModuleStatics.h"

#include "attributes/ConduitAttributes.h"
#include "broker/Conduit.h"
#include "broker/ConduitService.h"
#include "conduit/Ids.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "registry/ConduitOptions.h"
#include "registry/DataRegistry.h"

#if !defined(_WIN32)
#include "plugin/platform/ProcessNotifier.h"
#endif

namespace conduit {
namespace {

constinit ImplementationList gImplementations;

// Each record goes to the head of the list, so the host receives them last to first.
const ImplementationRecord gDataRegistryRecord{gImplementations, kDataRegistryImplementation,
                                               ImplementationOf<DataRegistry>{}};
const ImplementationRecord gConduitRecord{gImplementations, kConduitImplementation,
                                          ImplementationOf<Conduit>{}};
const ImplementationRecord gConduitAttributesRecord{
    gImplementations, kConduitAttributesImplementation, ImplementationOf<ConduitAttributes>{}};
const ImplementationRecord gConduitOptionsRecord{gImplementations, kConduitOptionsImplementation,
                                                 ImplementationOf<ConduitOptions>{}};
const ImplementationRecord gConduitServiceRecord{gImplementations, kConduitServiceImplementation,
                                                 ImplementationOf<ConduitService>{}};

PlugIn gPlugIn;
ResourceFileInfo gResourceFileInfo;

#if !defined(_WIN32)
// Last, so that it sees every static built and goes before any is destroyed.
const platform::ProcessNotifier gProcessNotifier;
#endif

}  // namespace

const ImplementationList& ModuleImplementations() noexcept { return gImplementations; }
PlugIn& ModulePlugIn() noexcept { return gPlugIn; }
ResourceFileInfo& ModuleResourceFile() noexcept { return gResourceFileInfo; }

}  // namespace conduit
