#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The SDK that a new project builds against, as its conduit-host sees it.
struct SdkLocation {
  std::filesystem::path prefix;  // where it is installed: the project's CMAKE_PREFIX_PATH
  std::filesystem::path host;    // its conduit-host, which the commands run
  std::string moduleSuffix;      // how its platform names a module: ".so", ".dll"
};

// The commands, run from the project's folder, that build the project and run its test,
// validate its module `target`, and route its sample through the host: each one line for the
// platform's shell, with the host's full path. `conduit-host new` prints them and the project's
// README shows them, so that the two cannot differ.
std::vector<std::string> NextSteps(const std::string& name, const std::string& target,
                                   const SdkLocation& sdk);

}  // namespace app
