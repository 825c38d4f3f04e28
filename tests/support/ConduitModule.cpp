/*
 * Loads the Conduit module once per test program and gives tests what they need to use it. A
 * global test environment triggers the load before the first test, and later calls to Get return
 * the same module. Each session needs its own registration of the module's implementations before
 * the host object classes defined here can be built from them.
 */
#include "ConduitModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "conduit/Ids.h"

namespace conduit::test {

std::string ConduitModulePath() {
#if defined(_WIN32)
  return host::ExecutableDirectory() + "conduit.dll";
#else
  return host::ExecutableDirectory() + "conduit.so";
#endif
}

host::PlugInModule& ConduitModule::Get() {
  static const std::unique_ptr<host::PlugInModule> module = [] {
    std::string error;
    auto loaded = host::PlugInModule::Open(ConduitModulePath(), error);
    if (!loaded) {
      ADD_FAILURE() << error;
      // Get returns a reference, so there is nothing to hand back after a failed load; the error
      // is reported first.
      std::abort();
    }
    return loaded;
  }();
  return *module;
}

namespace {

// Loads the module before the first test, so that no test counts the module's own statics.
class LoadModuleFirst : public ::testing::Environment {
  void SetUp() override { ConduitModule::Get(); }
};
// Runs during static initialization, ahead of RUN_ALL_TESTS. GoogleTest owns the environment and
// deletes it.
const auto* const gLoadModuleFirst = ::testing::AddGlobalTestEnvironment(new LoadModuleFirst);

}  // namespace

void ConduitModule::RegisterWithCurrentSession() {
  PlugIn().RegisterImplementations(PlugIn().GetPlugInID());
}

host::HostObjectClass ConduitClass() {
  return {"Conduit",
          {{kIID_IConduit, kConduitImplementation},
           {kIID_IHostServiceProvider, kConduitServiceImplementation}}};
}

host::HostObjectClass DataRegistryClass() {
  return {"DataRegistry", {{kIID_IDataRegistry, kDataRegistryImplementation}}};
}

host::HostObjectClass OptionsClass() {
  return {"Options", {{kIID_IConduitOptions, kConduitOptionsImplementation}}};
}

host::HostObjectClass AttributesClass() {
  return {"Attributes", {{kIID_IConduitAttributes, kConduitAttributesImplementation}}};
}

}  // namespace conduit::test
