// conduit-host: a host application that loads plug-in modules and routes sources through the
// Conduit broker to the providers that other plug-ins offer.
#include <cstdio>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "Job.h"
#include "PlugInHost.h"
#include "Trace.h"
#include "host/application/Ledger.h"
#include "host/application/PlugInModule.h"

namespace {

// Beside the program in a build; where the install put them otherwise.
std::string DefaultPlugInFolder() {
  namespace fs = std::filesystem;
  const fs::path program = fs::u8path(host::ExecutableDirectory());
  fs::path folder = program / "plugins";
  if (!fs::is_directory(folder))
    folder = (program / CONDUIT_INSTALLED_PLUGIN_FOLDER).lexically_normal();
  const std::u8string text = folder.u8string();
  return std::string(text.begin(), text.end());
}

bool LedgerBalanced() {
  return host::Ledger::LiveAllocations() == 0 && host::Ledger::LiveObjects() == 0 &&
         host::Ledger::BadDeletes() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const app::CommandLine line = app::ParseCommandLine(argc, argv, error);
  if (!error.empty()) {
    std::fprintf(stderr, "conduit-host: %s\n\n%s", error.c_str(), app::kUsage);
    return 2;
  }
  if (line.help) {
    std::printf("%s", app::kUsage);
    return 0;
  }

  bool succeeded = true;
  {
    app::Trace trace(line.trace);
    app::PlugInHost host(trace);
    succeeded =
        host.LoadPlugIns(line.pluginFolder.empty() ? DefaultPlugInFolder() : line.pluginFolder);
    host.StartServices();
    succeeded = app::RouteSources(host, line) && succeeded;
  }

  // Every plug-in is unloaded now: whatever the host still counts has leaked.
  const bool balanced = LedgerBalanced();
  std::printf("\nHost ledger at exit: %s (%s)\n", balanced ? "balanced" : "NOT balanced",
              host::Ledger::Describe().c_str());
  return succeeded && balanced ? 0 : 1;
}
