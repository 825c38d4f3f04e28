#pragma once

#include <string>

#include "host/IPlugIn.h"
#include "host/application/HostObject.h"
#include "host/application/PlugInModule.h"

namespace conduit::test {

// The module binary as the build made it, beside the test programs.
std::string ConduitModulePath();

// The module, loaded once for a test program as a host loads it, and unloaded at its end.
class ConduitModule {
 public:
  static host::PlugInModule& Get();
  static IPlugIn& PlugIn() { return *Get().GetPlugIn(); }
  // Registers the module's implementations with the current session's object model.
  static void RegisterWithCurrentSession();
};

// Host object classes with one of the module's implementations each, bound under the IDs that
// the public headers give.
host::HostObjectClass ConduitClass();
host::HostObjectClass DataRegistryClass();
host::HostObjectClass OptionsClass();
host::HostObjectClass AttributesClass();

}  // namespace conduit::test
