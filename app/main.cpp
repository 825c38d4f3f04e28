// The host application: loads the Conduit module, registers its implementations, and makes and
// ends one host object of each.
#include <cstdio>
#include <string>

#include "conduit/Ids.h"
#include "host/application/HostObject.h"
#include "host/application/HostSession.h"
#include "host/application/Ledger.h"
#include "host/application/PlugInModule.h"

namespace {

int Run(const std::string& modulePath) {
  std::string error;
  auto module = host::PlugInModule::Open(modulePath, error);
  if (!module) {
    std::fprintf(stderr, "conduit-host: %s\n", error.c_str());
    return 1;
  }
  std::printf("loaded %s\n", module->GetPath().c_str());

  auto session = host::HostSession::Create();
  host::SetExecutionContextSession(session.get());
  IPlugIn* plugIn = module->GetPlugIn();
  plugIn->SetPlugInID(1);
  plugIn->RegisterImplementations(plugIn->GetPlugInID());
  for (const host::Registration& registration : session->GetObjectModel().GetRegistrations()) {
    std::printf("registered implementation 0x%X (%zu bytes)\n", registration.implementation,
                registration.size());
  }

  const struct {
    const char* name;
    ImplementationID implementation;
  } classes[] = {{"Conduit", conduit::kConduitImplementation},
                 {"ConduitService", conduit::kConduitServiceImplementation},
                 {"DataRegistry", conduit::kDataRegistryImplementation},
                 {"ConduitOptions", conduit::kConduitOptionsImplementation},
                 {"ConduitAttributes", conduit::kConduitAttributesImplementation}};
  int failures = 0;
  for (const auto& type : classes) {
    auto object = host::HostObject::Create(session->GetObjectModel(),
                                           {type.name, {{type.implementation, type.implementation}}});
    if (!object) {
      std::printf("could not create %s\n", type.name);
      ++failures;
      continue;
    }
    std::printf("created %s\n", type.name);
    object.Reset();
    std::printf("destroyed %s\n", type.name);
  }

  host::SetExecutionContextSession(nullptr);
  session.Reset();
  module.reset();
  std::printf("unloaded the module; host ledger: %s\n", host::Ledger::Describe().c_str());
  const bool balanced = host::Ledger::LiveAllocations() == 0 && host::Ledger::LiveObjects() == 0 &&
                        host::Ledger::BadDeletes() == 0;
  if (!balanced) std::fprintf(stderr, "conduit-host: the host ledger is not balanced\n");
  return failures == 0 && balanced ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  const char* moduleName = "conduit.dll";
#else
  const char* moduleName = "conduit.so";
#endif
  return Run(argc > 1 ? argv[1] : host::ExecutableDirectory() + moduleName);
}
