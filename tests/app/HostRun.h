#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ScopedVariable.h"
#include "discovery/ChildProcess.h"

namespace conduit::test {

// How the build names a module binary: ".so", or ".dll" on Windows.
std::string ModuleFile(const std::string& name);

struct HostRun {
  app::ChildOutcome::Ending ending;
  int status;          // the exit status, when it exited
  std::string output;  // stdout and stderr together

  bool Exited(int expected) const {
    return ending == app::ChildOutcome::Ending::kExited && status == expected;
  }
};

// Runs the build's conduit-host with `arguments` and, unless they name one, a cache folder of the
// test program's own, so that no test reads or writes the user's cache.
HostRun RunHost(std::vector<std::string> arguments);
// The same, with `input` on its standard input.
HostRun RunHost(std::vector<std::string> arguments, std::string input);
// The same, keeping its standard output alone.
HostRun RunHostForStandardOutput(std::vector<std::string> arguments);

const std::filesystem::path& BuildBin();
// A folder of its own for a test, emptied first.
std::filesystem::path Scratch(const std::string& name);
void Write(const std::filesystem::path& file, const std::string& text);
std::string Read(const std::filesystem::path& file);

// The build's plug-in folder, copied into a scratch folder, with the test plug-ins `extra` (file
// names in bin/test-plugins) added.
std::filesystem::path PlugInsWith(const std::string& name, const std::vector<std::string>& extra);
// A plug-in folder of its own with the Conduit module, the build's plug-ins `samples` and the test
// plug-ins `tests` (names without the file's ending). Made once per name in a test program, so
// that its modules keep their stamps and are probed once.
std::filesystem::path PlugInFolder(const std::string& name, const std::vector<std::string>& samples,
                                   const std::vector<std::string>& tests);

// The plug-ins of the report's tests: the Conduit module, the text provider (priority -100, takes
// anything) and two test providers: echo-options (1000) takes *.options and answers what
// CONDUIT_OPTIONS holds; decliner (10) takes *.take to give nothing back, and says why it
// declines either way.
const std::filesystem::path& ReportPlugIns();

// Whether the run ended by checking the host's ledger and found it balanced: every plug-in
// unloaded, no host memory left and every reference released. Reads the text and the JSON report.
bool EndedBalanced(const HostRun& run);

// Every line of a --json run's output, parsed; a line that is not JSON fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& output);
// The lines of `type`, in order.
std::vector<nlohmann::json> LinesOf(const std::vector<nlohmann::json>& lines,
                                    const std::string& type);

// The line of `output` that says `module` was left out, or empty when there is none; fails the
// test when there is more than one.
std::string LeftOutLine(const std::string& output, const std::string& module);

// Like ContainsRegex, with the standard library's ECMAScript expressions on every platform (the
// GoogleTest build for Windows knows only simple ones).
MATCHER_P(ContainsPattern, pattern, "contains the pattern \"" + std::string(pattern) + "\"") {
  return std::regex_search(std::string(arg), std::regex(pattern));
}

}  // namespace conduit::test
