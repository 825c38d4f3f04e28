// conduit-host: a host application that loads plug-in modules and routes sources through the
// Conduit broker to the providers that other plug-ins offer.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Job.h"
#include "PlugInHost.h"
#include "Report.h"
#include "ReportStreams.h"
#include "Trace.h"
#include "UserOptions.h"
#include "discovery/Discovery.h"
#include "discovery/PathText.h"
#include "discovery/Probe.h"
#include "discovery/Processes.h"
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
// Given only when the run otherwise succeeded; a failure or an unbalanced ledger takes precedence
// and gives kFailed.
constexpr int kPlugInLeftOut = 3;

// Beside the program in a build; where the install put them otherwise.
fs::path DefaultPlugInFolder() {
  // Both candidates are relative to the executable, not to the current folder, so the result does
  // not depend on where the command is run. The second is returned without a check that it exists;
  // Discover then reports a folder it cannot read.
  const fs::path program = app::PathFromUtf8(host::ExecutableDirectory());
  fs::path folder = program / "plugins";
  if (!fs::is_directory(folder))
    folder = (program / CONDUIT_INSTALLED_PLUGIN_FOLDER).lexically_normal();
  return folder;
}

// Takes a snapshot of the host's counters. It means something as a leak check only after the
// PlugInHost is gone, which is why RunJob calls it after the inner block.
app::LedgerAtExit ReadLedger() {
  app::LedgerAtExit ledger;
  ledger.liveAllocations = host::Ledger::LiveAllocations();
  ledger.liveBytes = host::Ledger::LiveBytes();
  ledger.peakBytes = host::Ledger::PeakBytes();
  ledger.badDeletes = host::Ledger::BadDeletes();
  ledger.liveObjects = host::Ledger::LiveObjects();
  ledger.allocations = host::Ledger::TotalAllocations();
  ledger.failedAllocations = host::Ledger::FailedAllocations();
  // Failed allocations are recorded but do not upset the balance; only live allocations, live
  // objects and bad deletes do.
  ledger.balanced =
      ledger.liveAllocations == 0 && ledger.liveObjects == 0 && ledger.badDeletes == 0;
  ledger.description = host::Ledger::Describe();
  return ledger;
}

// Runs one job: sets up the report and the environment, discovers and loads the plug-ins, routes
// the sources, and turns the outcome and the ledger into an exit status.
int RunJob(const app::CommandLine& line) {
  // Before any plug-in is probed or loaded, so that nothing one writes reaches the report.
  app::ReportStreams streams;
  std::string notTaken;
  const bool taken = streams.Take(line.pluginOutput, notTaken);
  // Made even when Take failed, because the report is what tells the user of that failure.
  const std::unique_ptr<app::Report> report =
      line.json ? app::MakeJsonReport(streams.Out())
                : app::MakeTextReport(streams.Out(), streams.Err());
  if (!taken) {
    report->Failure(notTaken);
    return kFailed;
  }
  // Before any plug-in is probed or loaded: each may read it as it starts.
  if (std::string reason; !app::PutOptionsInEnvironment(line.options, reason)) {
    report->Failure(reason);
    return kFailed;
  }

  const fs::path folder =
      line.pluginFolder.empty() ? DefaultPlugInFolder() : app::PathFromUtf8(line.pluginFolder);
  app::DiscoverySettings settings;
  settings.program = app::ThisProgram();
  settings.cacheFolder =
      line.cacheFolder.empty() ? app::UserCacheFolder() : app::PathFromUtf8(line.cacheFolder);
  settings.rescan = line.rescan;
  // Rounded up, so that a small positive limit does not become zero: 0.0004 seconds is 0.4 ms and
  // gives 1 ms.
  settings.probeLimit =
      std::chrono::milliseconds(static_cast<long long>(std::ceil(line.probeSeconds * 1000.0)));
  settings.probeJobs = line.probeJobs > 0 ? line.probeJobs : app::UsableCores();
  settings.probeBatch = line.probeBatch;

  bool succeeded = true;
  std::size_t leftOut = 0;
  {
    // The closing brace destroys these in reverse order, so the host goes while the trace it was
    // given, and the report behind that, still exist.
    app::Trace trace(line.trace, *report);
    app::PlugInHost host(trace);
    std::string error;
    if (const auto discovery = app::Discover(folder, settings, error)) {
      report->PlugInFolder(app::PathToUtf8(folder));
      for (const std::string& warning : discovery->warnings) report->Warning(warning);
      for (const app::LeftOutModule& module : discovery->leftOut) report->LeftOut(module);
      const app::Loaded loaded = host.Load(discovery->modules, settings.cacheFolder);
      for (const app::LeftOutModule& module : loaded.leftOut) report->LeftOut(module);
      report->PlugInsJoined(loaded.joined);
      // A module can be left out at either stage: one by discovery and two by loading make 3.
      // Whether the sum is above zero decides the exit status.
      leftOut = discovery->leftOut.size() + loaded.leftOut.size();
    } else {
      report->PlugInFolderUnreadable(app::PathToUtf8(folder), error);
      // The run goes on without plug-ins: services are still started and sources still routed, but
      // the status can no longer be kSucceeded.
      succeeded = false;
    }
    for (const std::string& unmade : host.StartServices()) report->Warning(unmade);
    // The call stands before && so that an earlier failure cannot skip it; written the other way
    // round, no source would be routed after a failed discovery.
    succeeded = app::RouteSources(host, line, *report) && succeeded;
  }

  // Every plug-in is unloaded now: whatever the host still counts has leaked.
  const app::LedgerAtExit ledger = ReadLedger();
  report->Ledger(ledger);
  // With two modules left out, a balanced and successful run gives 3, while the same run with one
  // live object gives 1.
  if (!succeeded || !ledger.balanced) return kFailed;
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
    case app::ParsedCommandLine::Outcome::kVersion:
      std::printf("%s\n", parsed.version.c_str());
      return kSucceeded;
    case app::ParsedCommandLine::Outcome::kRun:
      break;
  }
  // The order decides which mode wins should the line ask for more than one: probing, then a new
  // project, then validation, and a job when none of them is asked for.
  if (parsed.line.probe) return app::RunProbe();
  if (!parsed.line.newProject.kind.empty()) return app::RunNewCommand(parsed.line.newProject);
  if (parsed.line.validating)
    return app::validate::RunValidate(parsed.line.validate, DefaultPlugInFolder());
  return RunJob(parsed.line);
}
