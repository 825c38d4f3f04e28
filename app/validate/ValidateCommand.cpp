#include "validate/ValidateCommand.h"

#include <CLI/CLI.hpp>

#include "ArgumentRules.h"

namespace app::validate {

const std::vector<std::string>& CheckNames() {
  static const std::vector<std::string> names = {"loading", "effects", "references", "results",
                                                 "ranking", "options", "sources",    "heap",
                                                 "memory",  "random",  "mutations"};
  return names;
}

CLI::App* AddValidateCommand(CLI::App& cli, ValidateLine& line) {
  CLI::App* command = cli.add_subcommand(
      "validate", "check that provider and option-supplier plug-ins keep the host's contract");
  command->allow_windows_style_options(false);
  command->footer(
      "Loads each MODULE in a child process of its own and checks every provider and option\n"
      "supplier that its metadata declares: loading, side effects, references, results,\n"
      "ranking, options, sources, the heap, memory failures, random runs and mutations of the\n"
      "samples, by strictness (docs/validate.md). Prints one line per\n"
      "finding, with the command that reproduces it. Exit status: 0 when every check passed,\n"
      "1 when there is a finding, 2 for bad arguments.");
  command
      ->add_option("--strictness", line.strictness,
                   "1 to 10: 1 loading, 2 references, 3 results and side effects, 4 ranking and "
                   "options, 5 sources, heap and the first memory failures, 7 every memory "
                   "failure, 8 random runs and mutations (default: 5)")
      ->type_name("N")
      ->check(WholeNumber(1, 10));
  command
      ->add_option("--seconds", line.seconds,
                   "how long the random run and the mutations of each class take (default: 5)")
      ->type_name("SECONDS")
      ->check(Seconds(86400));
  command->add_flag("--json", line.json, "print the findings as JSON lines");
  command->add_option("--only", line.only, "run this check alone")
      ->type_name("CHECK")
      ->check(OneOf(CheckNames(), "check"));
  command->add_option("--seed", line.seed, "the seed of the random run (default: a new one)")
      ->type_name("N")
      ->check(WholeNumber(0, UINT64_MAX));
  command
      ->add_option("--timeout", line.callSeconds,
                   "the seconds one call of a plug-in may take before it counts as a hang "
                   "(default: 10)")
      ->type_name("SECONDS")
      ->check(Seconds(86400));
  command
      ->add_option("--sample", line.samples,
                   "a source in a format of the plug-in's own, offered in every shape; may be "
                   "given more than once")
      ->type_name("FILE")
      // One file a use: the modules that follow are modules.
      ->allow_extra_args(false)
      ->check(ExistingFile("the sample"));
  command
      ->add_option("--conduit", line.conduit,
                   "the Conduit module (default: the one among the plug-ins beside the program)")
      ->type_name("MODULE")
      ->check(ExistingFile("the Conduit module"));
  // The child process that validates one module: not for users.
  command->add_flag("--child", line.child)->group("");
  command->add_option("modules", line.modules, "the plug-in modules to validate")
      ->type_name("MODULE")
      ->required()
      ->check(ExistingFile("the module"));
  return command;
}

}  // namespace app::validate
