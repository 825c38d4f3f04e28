#include "HostRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "discovery/UserFolders.h"
#include "host/application/PlugInModule.h"

namespace conduit::test {

namespace fs = std::filesystem;

std::string ModuleFile(const std::string& name) {
#if defined(_WIN32)
  return name + ".dll";
#else
  return name + ".so";
#endif
}

const fs::path& BuildBin() {
  static const fs::path bin = app::PathFromUtf8(host::ExecutableDirectory());
  return bin;
}

HostRun RunHost(std::vector<std::string> arguments) { return RunHost(std::move(arguments), {}); }

HostRun RunHost(std::vector<std::string> arguments, std::string input) {
  bool namesCache = false;
  for (const std::string& argument : arguments) namesCache = namesCache || argument == "--cache";
  if (!namesCache) {
    arguments.insert(arguments.begin(), {"--cache", app::Utf8(BuildBin() / "app-test-cache")});
  }
#if defined(_WIN32)
  const fs::path program = BuildBin() / "conduit-host.exe";
#else
  const fs::path program = BuildBin() / "conduit-host";
#endif
  const app::ChildOutcome outcome =
      app::RunChild({app::Utf8(program), arguments, {}, true, std::move(input)});
  std::string output = outcome.output + outcome.reason;
  // Windows writes text with CR LF.
  std::erase(output, '\r');
  return {outcome.ending, static_cast<int>(outcome.code), output};
}

fs::path Scratch(const std::string& name) {
  const fs::path folder = BuildBin() / ("app-test-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path PlugInsWith(const std::string& name, const std::vector<std::string>& extra) {
  const fs::path folder = Scratch(name);
  for (const auto& entry : fs::directory_iterator(BuildBin() / "plugins")) {
    fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  for (const std::string& file : extra) {
    fs::copy_file(BuildBin() / "test-plugins" / file, folder / file);
  }
  return folder;
}

std::string LeftOutLine(const std::string& output, const std::string& module) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("conduit-host: left out ") &&
        line.find(module + ": ") != std::string::npos) {
      EXPECT_TRUE(found.empty()) << "two lines for " << module << ":\n" << found << "\n" << line;
      found = line;
    }
  }
  return found;
}

}  // namespace conduit::test
