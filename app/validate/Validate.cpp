// The parent: one child process per module, whose death is a finding of the check it was running.
#include "validate/Validate.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>
#include <sstream>

#include "discovery/ChildProcess.h"
#include "discovery/PathText.h"
#include "discovery/PlugInMetadata.h"
#include "discovery/ReservedIds.h"
#include "discovery/UserFolders.h"
#include "host/application/EmbeddedMetadata.h"
#include "validate/Finding.h"
#include "validate/Protocol.h"

namespace app::validate {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The arguments that run `check` of `module` again, alone; the child gets the same, and --child.
std::vector<std::string> Arguments(const ValidateLine& line, const std::string& check,
                                   const std::string& module) {
  std::vector<std::string> arguments = {"validate", "--strictness",
                                        std::to_string(line.strictness)};
  if (!check.empty()) arguments.insert(arguments.end(), {"--only", check});
  if (check.empty() || check == "random" || check == "mutations") {
    arguments.insert(arguments.end(),
                     {"--seed", std::to_string(line.seed), "--seconds", Number(line.seconds)});
  }
  if (line.callSeconds != ValidateLine{}.callSeconds) {
    arguments.insert(arguments.end(), {"--timeout", Number(line.callSeconds)});
  }
  for (const std::string& sample : line.samples)
    arguments.insert(arguments.end(), {"--sample", sample});
  if (!line.conduit.empty()) arguments.insert(arguments.end(), {"--conduit", line.conduit});
  arguments.push_back(module);
  return arguments;
}

// An argument as the platform's shell reads it back: POSIX shells take single quotes, cmd and
// PowerShell double ones; a Windows path's backslashes need none.
std::string Quoted(const std::string& argument) {
#if defined(_WIN32)
  if (!argument.empty() && argument.find_first_of(" \t\"&|<>^%") == std::string::npos) {
    return argument;
  }
  std::string quoted = "\"";
  for (const char c : argument) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
#else
  if (!argument.empty() &&
      argument.find_first_of(" \t\"'\\$`;&|<>()*?[]{}~#!") == std::string::npos) {
    return argument;
  }
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

std::string Reproduce(const ValidateLine& shown, const std::string& check,
                      const std::string& module) {
  std::string command = "conduit-host";
  for (const std::string& argument : Arguments(shown, check, module))
    command += " " + Quoted(argument);
  return command;
}

// The provider and supplier classes of a module, to size the child's time.
int ClassesToCheck(const std::string& module) {
  std::string bytes, error;
  if (!host::ReadEmbeddedMetadata(module, bytes, error)) return 0;
  const auto metadata = ParsePlugInMetadata(bytes, error);
  int classes = 0;
  for (const ClassMetadata& type : metadata ? metadata->classes : std::vector<ClassMetadata>{}) {
    classes += type.role == Role::kProvider || type.role == Role::kSupplier;
  }
  return classes;
}

// What the child told, line by line.
struct Told {
  std::vector<Finding> findings;
  std::string check = "loading";
  std::string type;
  std::string step;
  bool returned = false;  // the step's call had returned
  std::string thread;     // the thread that died, when it was not the main one
  bool ended = false;
  bool final = false;  // the child reported why it ends
};

Told Read(const std::string& output, const std::string& module) {
  Told told;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tag = line.find(kProtocolTag);
    if (tag == std::string::npos) continue;
    const Json message = Json::parse(line.substr(tag + kProtocolTag.size()), nullptr, false);
    if (!message.is_object()) continue;
    const auto text = [&](const char* key) {
      const auto found = message.find(key);
      return found != message.end() && found->is_string() ? found->get<std::string>() : "";
    };
    if (message.contains("start")) {
      told.check = text("start");
      told.type = text("class");
      told.step.clear();
      told.returned = false;
    } else if (message.contains("step")) {
      told.step = text("step");
      told.returned = false;
    } else if (message.contains("returned")) {
      told.returned = true;
    } else if (message.contains("thread")) {
      told.thread = text("thread");
    } else if (message.contains("finding")) {
      told.findings.push_back({module, text("class"), text("check"), text("finding"), ""});
      told.final = told.final || message.contains("final");
    } else if (message.contains("end")) {
      told.ended = true;
    }
  }
  return told;
}

// Where it died: the thread, and the call in flight on the main thread.
std::string During(const Told& told) {
  if (!told.thread.empty()) {
    if (told.step.empty()) return " in " + told.thread;
    return " in " + told.thread + ", while the main thread " +
           (told.returned ? "had returned from " : "was in ") + told.step;
  }
  if (told.step.empty()) return "";
  return (told.returned ? " after " : " during ") + told.step +
         (told.returned ? " had returned" : "");
}

// `shown` is the line as the user gave it, for the commands that reproduce a finding.
std::vector<Finding> ValidateModule(const ValidateLine& line, const ValidateLine& shown,
                                    const std::string& module) {
  ValidateLine child = line;
  child.modules = {module};
  std::vector<std::string> arguments = Arguments(child, line.only, module);
  arguments.insert(arguments.begin() + 1, "--child");
  // The watchdog of the child ends a hung call; this limit is for a child that cannot end.
  const int classes = ClassesToCheck(module);
  const auto limit = std::chrono::milliseconds(static_cast<long long>(
      1000.0 * (600.0 + classes * (2 * line.seconds + 4 * line.callSeconds))));
  const ChildOutcome outcome = RunChild({PathToUtf8(ThisProgram()), arguments, limit, false, {}});

  Told told = Read(outcome.output, module);
  const auto died = [&](const std::string& how) {
    told.findings.push_back({module, told.type, told.check, how + During(told), ""});
  };
  if (!told.ended && !told.final) {
    switch (outcome.ending) {
      case ChildOutcome::Ending::kNotStarted:
        died("the validator could not start its child process: " + outcome.reason);
        break;
      case ChildOutcome::Ending::kTimedOut:
        died("the validation did not end within " + Number(limit.count() / 1000.0) + " s");
        break;
      case ChildOutcome::Ending::kCrashed:
        died("the plug-in crashed the validator's child process: " + DescribeCrash(outcome.code));
        break;
      case ChildOutcome::Ending::kExited:
        died("the plug-in ended the validator's child process (exit status " +
             std::to_string(outcome.code) + ": an exit, an abort, or a sanitizer's report)");
        break;
    }
  }
  // The command that repeats a finding names the module as the user did.
  for (Finding& finding : told.findings)
    finding.reproduce = Reproduce(shown, finding.check, module);
  return told.findings;
}

}  // namespace

int RunValidate(const ValidateLine& given, const fs::path& plugInFolder) {
  if (given.child) return RunValidationChild(given);
  ValidateLine line = given;
  if (line.seed == 0) {
    std::random_device device;
    while (line.seed == 0) line.seed = (std::uint64_t{device()} << 32) | device();
  }
  if (line.conduit.empty()) {
    const fs::path conduit = plugInFolder / kConduitModuleFile;
    if (!fs::is_regular_file(conduit)) {
      std::fprintf(stderr,
                   "conduit-host: validate: the Conduit module is not in %s; name it with "
                   "--conduit MODULE\n",
                   PathToUtf8(plugInFolder).c_str());
      return kBadArguments;
    }
    line.conduit = PathToUtf8(conduit);
  }

  ValidateLine shown = line;
  shown.conduit = given.conduit;  // the default need not be repeated
  std::size_t findings = 0;
  for (const std::string& module : line.modules) {
    for (const Finding& finding : ValidateModule(line, shown, module)) {
      ++findings;
      if (line.json) {
        std::printf("%s\n",
                    ToJson(finding).dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
      } else {
        std::printf("%s\n", FormatLine(finding).c_str());
      }
      std::fflush(stdout);
    }
  }
  if (!line.json) {
    std::printf("conduit-host validate: %zu module%s at strictness %d: %s\n", line.modules.size(),
                line.modules.size() == 1 ? "" : "s", line.strictness,
                findings == 0
                    ? "every check passed"
                    : (std::to_string(findings) + " finding" + (findings == 1 ? "" : "s")).c_str());
  }
  return findings == 0 ? kAllPassed : kFindings;
}

}  // namespace app::validate
