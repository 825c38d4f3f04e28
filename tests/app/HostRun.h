#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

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

const std::filesystem::path& BuildBin();
// A folder of its own for a test, emptied first.
std::filesystem::path Scratch(const std::string& name);
void Write(const std::filesystem::path& file, const std::string& text);
std::string Read(const std::filesystem::path& file);

// The build's plug-in folder, copied into a scratch folder, with the test plug-ins `extra` (file
// names in bin/test-plugins) added.
std::filesystem::path PlugInsWith(const std::string& name, const std::vector<std::string>& extra);

// The line of `output` that says `module` was left out, or empty when there is none; fails the
// test when there is more than one.
std::string LeftOutLine(const std::string& output, const std::string& module);

// Like ContainsRegex, with the standard library's ECMAScript expressions on every platform (the
// GoogleTest build for Windows knows only simple ones).
MATCHER_P(ContainsPattern, pattern, "contains the pattern \"" + std::string(pattern) + "\"") {
  return std::regex_search(std::string(arg), std::regex(pattern));
}

}  // namespace conduit::test
