#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

// What `conduit-host new provider|supplier NAME [DIR]` asks for.
struct NewProjectRequest {
  std::string kind;  // "provider" or "supplier"; empty when `new` was not asked for
  std::string name;
  std::string folder;  // empty: NAME-provider or NAME-supplier in the current folder
};

// Adds the subcommand `new`, with `provider` and `supplier` beneath it, to `cli`, and answers it;
// a parse fills `request`. A bad NAME is a parse error that names the rule.
CLI::App* AddNewCommand(CLI::App& cli, NewProjectRequest& request);

// What a parse of `new` (the answer of AddNewCommand) left out, in the program's own words:
// what to make; empty when nothing is missing.
std::string NewCommandProblem(const CLI::App& command, const NewProjectRequest& request);

// Writes the project and prints the commands that build, validate and run it. 0 when it was
// written; 1 when the folder exists already or could not be written, with the reason on stderr.
int RunNewCommand(const NewProjectRequest& request);

}  // namespace app
