/*
 * Runs the built conduit-host as a child process and hands the tests its text and its way of
 * ending, together with the folders, files and plug-in sets that such runs need. The RunHost
 * variants go through Run, which supplies a cache folder where the arguments name none and joins
 * the child's text into one string. That string is then read by JsonLines, LeftOutLine or
 * EndedBalanced, and LinesOf picks from the parsed lines. Folders are made under BuildBin by name,
 * so two callers of Scratch with one name share a folder, and the later call empties it.
 */
#include "HostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "discovery/PathText.h"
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

namespace {

HostRun Run(std::vector<std::string> arguments, std::string input, bool keepErrors) {
  bool namesCache = false;
  // Only an argument that is exactly "--cache" counts as naming a cache.
  for (const std::string& argument : arguments) namesCache = namesCache || argument == "--cache";
  if (!namesCache) {
    // The pair goes in front, so the caller's own arguments keep their order behind it.
    arguments.insert(arguments.begin(),
                     {"--cache", app::PathToUtf8(BuildBin() / "app-test-cache")});
  }
#if defined(_WIN32)
  const fs::path program = BuildBin() / "conduit-host.exe";
#else
  const fs::path program = BuildBin() / "conduit-host";
#endif
  const app::ChildOutcome outcome =
      app::RunChild({app::PathToUtf8(program), arguments, {}, keepErrors, std::move(input)});
  std::string output = outcome.output + outcome.reason;
  // Windows writes text with CR LF.
  std::erase(output, '\r');
  return {outcome.ending, static_cast<int>(outcome.code), output};
}

}  // namespace

HostRun RunHost(std::vector<std::string> arguments) { return Run(std::move(arguments), {}, true); }

HostRun RunHost(std::vector<std::string> arguments, std::string input) {
  return Run(std::move(arguments), std::move(input), true);
}

HostRun RunHostForStandardOutput(std::vector<std::string> arguments) {
  return Run(std::move(arguments), {}, false);
}

fs::path Scratch(const std::string& name) {
  const fs::path folder = BuildBin() / ("app-test-" + name);
  // remove_all takes a missing folder as nothing to do, so a first run and a repeated one follow
  // the same path.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Write(const fs::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  // Binary mode keeps "\n" one byte, on which tests that compare byte counts rely.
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

fs::path PlugInFolder(const std::string& name, const std::vector<std::string>& samples,
                      const std::vector<std::string>& tests) {
  static std::set<std::string> made;
  const fs::path folder = BuildBin() / ("app-test-" + name);
  // A repeated name returns the folder as it was first made, whatever `samples` and `tests` say
  // now, so each different set of plug-ins needs a name of its own.
  if (!made.insert(name).second) return folder;
  // Clears what an earlier run of the test program left, since copy_file throws when its target
  // exists.
  Scratch(name);
  const auto copy = [&](const fs::path& from, const std::string& module) {
    fs::copy_file(from / ModuleFile(module), folder / ModuleFile(module));
    // A fresh copy is a module the host has not seen, as a copy is on Linux; a copy of Windows'
    // own (Microsoft's library copies with it) keeps its original's time, which an earlier run's
    // cache would know.
    fs::last_write_time(folder / ModuleFile(module), fs::file_time_type::clock::now());
  };
  copy(BuildBin() / "plugins", "conduit");
  for (const std::string& sample : samples) copy(BuildBin() / "plugins", sample);
  for (const std::string& test : tests) copy(BuildBin() / "test-plugins", test);
  return folder;
}

const fs::path& ReportPlugIns() {
  static const fs::path folder =
      PlugInFolder("reports", {"text-provider"}, {"echo-options", "decliner"});
  return folder;
}

bool EndedBalanced(const HostRun& run) {
  // The JSON form is matched as raw text, so it depends on the order of the keys and on there
  // being no spaces between them.
  return run.output.find("\nHost ledger at exit: balanced (") != std::string::npos ||
         run.output.find("{\"type\":\"ledger\",\"balanced\":true,") != std::string::npos;
}

std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream text(output);
  for (std::string line; std::getline(text, line);) {
    try {
      lines.push_back(nlohmann::json::parse(line));
    } catch (const nlohmann::json::exception& error) {
      // Not fatal: the bad line is reported and left out, and the lines after it are still parsed.
      ADD_FAILURE() << "not a JSON line: " << line << "\n" << error.what();
    }
  }
  return lines;
}

std::vector<nlohmann::json> LinesOf(const std::vector<nlohmann::json>& lines,
                                    const std::string& type) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& line : lines) {
    if (line.value("type", "") == type) found.push_back(line);
  }
  return found;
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
