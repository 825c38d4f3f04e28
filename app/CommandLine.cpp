#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "Sources.h"
#include "UserOptions.h"

namespace app {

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
      ->check(CLI::Validator(CLI::PositiveNumber).description(""));
  cli.add_option("--probe-jobs", line.probeJobs,
                 "how many child processes probe modules at once (default: the processor cores "
                 "this process may use)")
      ->type_name("N")
      ->check(CLI::Validator(CLI::Range(1u, 256u)).description(""));
  cli.add_option("--probe-batch", line.probeBatch,
                 "how many modules one child process probes at most, one after another "
                 "(default: 256; 1 probes each module in a child of its own)")
      ->type_name("N")
      ->check(CLI::Validator(CLI::Range(1u, 1u << 20)).description(""));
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
  cli.set_version_flag("--version", "conduit-host " CONDUIT_VERSION, "print the version and exit");
  // The child process of a probe: not for users.
  cli.add_flag("--probe", line.probe)->group("");
  cli.add_option("files", line.files, "the sources to route; - reads standard input")
      ->type_name("FILE");
  AddNewCommand(cli, line.newProject);
  CLI::App* validate = validate::AddValidateCommand(cli, line.validate);

  try {
    cli.parse(argc, argv);
    line.validating = validate->parsed();
  } catch (const CLI::CallForHelp&) {
    parsed.outcome = ParsedCommandLine::Outcome::kHelp;
  } catch (const CLI::CallForVersion& version) {
    parsed.outcome = ParsedCommandLine::Outcome::kVersion;
    parsed.version = version.what();
  } catch (const CLI::ParseError& error) {
    parsed.outcome = ParsedCommandLine::Outcome::kBadArguments;
    parsed.message = error.what();
  }
  if (parsed.outcome == ParsedCommandLine::Outcome::kRun) {
    const auto stdins = std::count(line.files.begin(), line.files.end(), kStandardInput);
    if (stdins > 1) {
      parsed.outcome = ParsedCommandLine::Outcome::kBadArguments;
      parsed.message = "standard input (-) can be read only once";
    } else if (stdins == 0 && cli.count("--stdin-name") > 0) {
      parsed.outcome = ParsedCommandLine::Outcome::kBadArguments;
      parsed.message =
          "--stdin-name names standard input, which is read only for a - among the files";
    }
  }
  parsed.usage = validate->parsed() ? validate->help() : cli.help();
  return parsed;
}

}  // namespace app
