// conduit-host: a host application that loads plug-in modules and routes sources through the
// Conduit broker to the providers that other plug-ins offer.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "Job.h"
#include "PlugInHost.h"
#include "Trace.h"
#include "discovery/Discovery.h"
#include "discovery/Probe.h"
#include "discovery/UserFolders.h"
#include "host/application/Ledger.h"
#include "host/application/PlugInModule.h"
#include "validate/Validate.h"

namespace {

namespace fs = std::filesystem;

// The exit statuses; docs/app.md and the README name them.
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kPlugInLeftOut = 3;

// Beside the program in a build; where the install put them otherwise.
fs::path DefaultPlugInFolder() {
  const fs::path program = app::PathFromUtf8(host::ExecutableDirectory());
  fs::path folder = program / "plugins";
  if (!fs::is_directory(folder))
    folder = (program / CONDUIT_INSTALLED_PLUGIN_FOLDER).lexically_normal();
  return folder;
}

bool LedgerBalanced() {
  return host::Ledger::LiveAllocations() == 0 && host::Ledger::LiveObjects() == 0 &&
         host::Ledger::BadDeletes() == 0;
}

int RunJob(const app::CommandLine& line) {
  const fs::path folder =
      line.pluginFolder.empty() ? DefaultPlugInFolder() : app::PathFromUtf8(line.pluginFolder);
  app::DiscoverySettings settings;
  settings.program = app::ThisProgram();
  settings.cacheFolder =
      line.cacheFolder.empty() ? app::UserCacheFolder() : app::PathFromUtf8(line.cacheFolder);
  settings.rescan = line.rescan;
  settings.probeLimit =
      std::chrono::milliseconds(static_cast<long long>(std::ceil(line.probeSeconds * 1000.0)));

  bool succeeded = true;
  int leftOut = 0;
  {
    app::Trace trace(line.trace);
    app::PlugInHost host(trace);
    std::string error;
    if (const auto discovery = app::Discover(folder, settings, error)) {
      for (const std::string& warning : discovery->warnings) {
        std::fprintf(stderr, "conduit-host: warning: %s\n", warning.c_str());
      }
      for (const std::string& module : discovery->leftOut) {
        std::fprintf(stderr, "conduit-host: left out %s\n", module.c_str());
      }
      leftOut = static_cast<int>(discovery->leftOut.size());
      std::printf("Plug-ins in %s:\n", app::Utf8(folder).c_str());
      leftOut += host.Load(discovery->modules, settings.cacheFolder);
    } else {
      std::fprintf(stderr, "conduit-host: cannot read the plug-in folder %s: %s\n",
                   app::Utf8(folder).c_str(), error.c_str());
      succeeded = false;
    }
    host.StartServices();
    succeeded = app::RouteSources(host, line) && succeeded;
  }

  // Every plug-in is unloaded now: whatever the host still counts has leaked.
  const bool balanced = LedgerBalanced();
  std::printf("\nHost ledger at exit: %s (%s)\n", balanced ? "balanced" : "NOT balanced",
              host::Ledger::Describe().c_str());
  if (!succeeded || !balanced) return kFailed;
  return leftOut > 0 ? kPlugInLeftOut : kSucceeded;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
  switch (parsed.outcome) {
    case app::ParsedCommandLine::Outcome::kBadArguments:
      std::fprintf(stderr, "conduit-host: %s\n\n%s", parsed.message.c_str(), parsed.usage.c_str());
      return kBadArguments;
    case app::ParsedCommandLine::Outcome::kHelp:
      std::printf("%s", parsed.usage.c_str());
      return kSucceeded;
    case app::ParsedCommandLine::Outcome::kRun:
      break;
  }
  if (!parsed.line.probe.empty()) return app::RunProbe(parsed.line.probe);
  if (parsed.line.validating)
    return app::validate::RunValidate(parsed.line.validate, DefaultPlugInFolder());
  return RunJob(parsed.line);
}
