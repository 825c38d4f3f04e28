#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app::validate {

// `conduit-host validate`: what to check, how hard, and how to report it (docs/validate.md).
struct ValidateLine {
  int strictness = 5;                // 1..10: which checks run, and how far they go
  double seconds = 5.0;              // the random run of each class, at strictness 8 and above
  bool json = false;                 // JSON lines instead of text lines
  std::string only;                  // run this check alone; empty: every check of the strictness
  std::uint64_t seed = 0;            // of the random run; 0: a new one each time
  double callSeconds = 10.0;         // the time one call of a plug-in may take
  std::vector<std::string> samples;  // sources of the plug-ins' own formats
  std::string conduit;               // the Conduit module; empty: the one among the plug-ins
  std::vector<std::string> modules;
  bool child = false;  // this process validates one module for a parent
};

// Adds the subcommand to `cli` and answers it; its parsed() tells whether the line named it.
CLI::App* AddValidateCommand(CLI::App& cli, ValidateLine& line);

// The names of the checks, in the order they run, as --only takes them.
const std::vector<std::string>& CheckNames();

}  // namespace app::validate
