/*
 * Loads a folder's modules, starts and registers them in one session, and prints the totals as a
 * line of JSON. The session ends in an inner block while the modules are still loaded, so its
 * teardown can still reach their code. They are then shut down and unloaded in reverse order. A
 * module that fails to open or start ends the run with status 1.
 */
#include "Floor.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/application/Ledger.h"
#include "host/application/PlugInModule.h"
#include "host/application/ScopedSession.h"

namespace conduit::bench {

int RunFloor(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".so") files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting fixes the load order, and with it the IDs.
  std::sort(files.begin(), files.end());

  std::vector<std::unique_ptr<host::PlugInModule>> modules;
  std::size_t implementations = 0;

  {
    const host::ScopedSession session;
    for (const auto& file : files) {
      std::string error;
      auto module = host::PlugInModule::Open(file.string(), error);
      if (!module) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      IPlugIn* plugIn = module->GetPlugIn();
      plugIn->SetPlugInID(static_cast<PlugInID>(modules.size() + 1));
      if (!plugIn->Startup()) return 1;
      plugIn->RegisterImplementations(plugIn->GetPlugInID());
      modules.push_back(std::move(module));
    }
    implementations = session.GetObjectModel().GetRegistrations().size();
  }
  while (!modules.empty()) {
    modules.back()->GetPlugIn()->Shutdown();
    modules.pop_back();
  }
  std::printf("{\"modules\": %zu, \"implementations\": %zu, \"peak_bytes\": %lld}\n",
              files.size(), implementations, static_cast<long long>(host::Ledger::PeakBytes()));
  return 0;
}

}  // namespace conduit::bench
