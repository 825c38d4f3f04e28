#pragma once

#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string pluginFolder;  // empty: beside the program, or where the install put them
  bool trace = false;
  bool skipSuppliers = false;
  bool help = false;
  std::vector<std::string> files;  // empty: the built-in samples
};

// `error` stays empty when the arguments are sound, and tells what is wrong otherwise.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;

}  // namespace app
