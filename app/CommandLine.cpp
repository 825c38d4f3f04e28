#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "ArgumentRules.h"
#include "Sources.h"
#include "UserOptions.h"

namespace app {
namespace {

// The longest time a user may give for a probe: a day.
constexpr double kMostSeconds = 86400;

// Unknown arguments are kept rather than refused by CLI11, so that the message is ours.
void KeepUnknownArguments(CLI::App& app) {
  app.allow_extras();
  for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    KeepUnknownArguments(*sub);
}

// The option named `name` of `app` or of a command beneath it, and the command's words after
// the program's name ("new provider"); nil when none is.
const CLI::Option* FindOption(const CLI::App& app, const std::string& name, std::string& command) {
  if (const CLI::Option* option = app.get_option_no_throw(name)) {
    for (const CLI::App* owner = &app; owner->get_parent(); owner = owner->get_parent())
      command = owner->get_name() + (command.empty() ? "" : " " + command);
    return option;
  }
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (const CLI::Option* option = FindOption(*sub, name, command)) return option;
  }
  return nullptr;
}

// What `option` is for a message: "DIR", or for an argument without one its name ("NAME").
std::string WhatItIs(const CLI::Option& option) {
  return option.get_type_name().empty() ? option.get_name() : option.get_type_name();
}

// CLI11's message in the program's words where CLI11's own would show its machinery: a value
// or an argument that is missing names what it is, and the command that needs it; a check's
// message has no name of the program's internals before it.
std::string Describe(const CLI::ParseError& error, const CLI::App& cli) {
  std::string message = error.what();
  const std::size_t colon = message.find(": ");
  const std::string name = colon == std::string::npos ? "" : message.substr(0, colon);
  std::string command;
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    if (const CLI::Option* option = FindOption(cli, name, command))
      return name + " needs a " + WhatItIs(*option) + " after it";
  }
  // "NAME is required", of a positional argument.
  if (const std::size_t end = message.find(" is required");
      dynamic_cast<const CLI::RequiredError*>(&error) && end != std::string::npos) {
    if (const CLI::Option* option = FindOption(cli, message.substr(0, end), command))
      return (command.empty() ? "conduit-host" : command) + " needs " +
             (option->get_items_expected_max() > 1 ? "at least one " : "a ") + WhatItIs(*option);
  }
  // Positional arguments are named by what they hold, in the message itself.
  if (dynamic_cast<const CLI::ValidationError*>(&error) && !name.empty() &&
      !name.starts_with('-')) {
    return message.substr(colon + 2);
  }
  return message;
}

// What the parse kept that no option or argument took: an unknown option, or one argument more
// than a command takes. Empty when there is none.
std::string Unknown(const CLI::App& cli) {
  const std::vector<std::string> rest = cli.remaining(true);
  if (rest.empty()) return {};
  const std::string& first = rest.front();
  if (first.size() > 1 && first.starts_with('-')) return "unknown option \"" + first + "\"";
  return "\"" + first + "\" is one argument too many";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  CommandLine& line = parsed.line;
  CLI::App cli("", "conduit-host");
  // A path such as /data/feed.xml is a file on every platform, never a /option.
  cli.allow_windows_style_options(false);
  cli.footer(
      "Loads the plug-in modules in DIR, the Conduit module among them, and routes each FILE\n"
      "(by default, a few built-in samples) through the Conduit broker to the provider that\n"
      "takes it. For each source it prints the provider, the options it got and where they\n"
      "came from, and the result. A module is probed in a child process before it is first\n"
      "loaded, and whenever it changed; what the probes found is kept in a cache.");
  cli.add_option("--plugins", line.pluginFolder,
                 "the folder of the plug-in modules (default: plugins beside the program)")
      ->type_name("DIR");
  cli.add_flag("--trace", line.trace,
               "also print every call of the broker that the host sees, in order");
  cli.add_flag("--skip-suppliers", line.skipSuppliers,
               "ask the broker to keep the providers' default options");
  cli.add_flag("--rescan", line.rescan,
               "forget the cache of known plug-ins and probe every module again");
  cli.add_option("--cache", line.cacheFolder,
                 "the folder of the cache of known plug-ins (default: conduit in the user's "
                 "cache folder)")
      ->type_name("DIR");
  cli.add_option("--probe-timeout", line.probeSeconds,
                 "the seconds a probe of one module may take before it is ended (default: 10)")
      ->type_name("SECONDS")
      ->check(Seconds(kMostSeconds));
  cli.add_option("--probe-jobs", line.probeJobs,
                 "how many child processes probe modules at once (default: the processor cores "
                 "this process may use)")
      ->type_name("N")
      ->check(WholeNumber(1, 256));
  cli.add_option("--probe-batch", line.probeBatch,
                 "how many modules one child process probes at most, one after another "
                 "(default: 256; 1 probes each module in a child of its own)")
      ->type_name("N")
      ->check(WholeNumber(1, 1u << 20));
  cli.add_flag("--json", line.json,
               "print the report as JSON lines, for scripts (with --trace, the calls too)");
  cli.add_flag("--explain", line.explain,
               "also print, for each source, the providers in the broker's order and their "
               "answers");
  cli.add_option("--option", line.options,
                 "an option value for the plug-ins, in CONDUIT_OPTIONS; repeatable")
      ->type_name("PROVIDER.NAME=VALUE")
      ->allow_extra_args(false)
      ->check(CLI::Validator(CheckOptionPair, ""));
  cli.add_option("--stdin-name", line.stdinName,
                 "the name under which the providers see standard input (default: -)")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](const std::string& name) { return name.empty() ? "a name cannot be empty" : ""; },
          ""));
  cli.add_option("--plugin-output", line.pluginOutput,
                 "write what plug-ins print to FILE (default: standard error), never among the "
                 "report's lines")
      ->type_name("FILE");
  cli.set_version_flag("--version", "conduit-host " CONDUIT_VERSION, "print the version and exit");
  // The child process of a probe: not for users.
  cli.add_flag("--probe", line.probe)->group("");
  cli.add_option("files", line.files, "the sources to route; - reads standard input")
      ->type_name("FILE");
  const CLI::App* newCommand = AddNewCommand(cli, line.newProject);
  CLI::App* validate = validate::AddValidateCommand(cli, line.validate);
  KeepUnknownArguments(cli);

  const auto refuse = [&](std::string message) {
    parsed.outcome = ParsedCommandLine::Outcome::kBadArguments;
    parsed.message = std::move(message);
  };
  try {
    cli.parse(argc, argv);
    line.validating = validate->parsed();
    // What `new` lacks first: what it was given in place of a kind is kept as unknown.
    if (std::string missing = NewCommandProblem(*newCommand, line.newProject); !missing.empty()) {
      refuse(std::move(missing));
    } else if (std::string unknown = Unknown(cli); !unknown.empty()) {
      refuse(std::move(unknown));
    }
  } catch (const CLI::CallForHelp&) {
    parsed.outcome = ParsedCommandLine::Outcome::kHelp;
  } catch (const CLI::CallForVersion& version) {
    parsed.outcome = ParsedCommandLine::Outcome::kVersion;
    parsed.version = version.what();
  } catch (const CLI::ParseError& error) {
    refuse(Describe(error, cli));
  }
  if (parsed.outcome == ParsedCommandLine::Outcome::kRun) {
    const auto stdins = std::count(line.files.begin(), line.files.end(), kStandardInput);
    if (stdins > 1) {
      refuse("standard input (-) can be read only once");
    } else if (stdins == 0 && cli.count("--stdin-name") > 0) {
      refuse("--stdin-name names standard input, which is read only for a - among the files");
    }
  }
  // The usage of the command that was named, under the program's name.
  parsed.usage = cli.help();
  return parsed;
}

}  // namespace app
