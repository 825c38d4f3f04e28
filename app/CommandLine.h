#pragma once

#include <string>
#include <vector>

#include "scaffold/NewCommand.h"
#include "validate/ValidateCommand.h"

namespace app {

struct CommandLine {
  std::string pluginFolder;  // empty: beside the program, or where the install put them
  bool trace = false;
  bool skipSuppliers = false;
  std::vector<std::string> files;  // empty: the built-in samples
  bool rescan = false;
  std::string cacheFolder;           // empty: the user's cache folder
  double probeSeconds = 10.0;        // the time a probe of one module may take
  unsigned probeJobs = 0;            // children that probe at once; 0: the usable cores
  unsigned probeBatch = 256;         // modules that one child probes at most
  bool probe = false;                // the probe mode: probe the modules listed on stdin
  bool json = false;                 // the report as JSON lines
  bool explain = false;              // the ranking of the providers, per source
  std::vector<std::string> options;  // --option provider.name=value, in their order
  std::string stdinName = "-";       // the name of the source read from standard input
  std::string pluginOutput;          // where plug-ins' writes go; empty: standard error

  NewProjectRequest newProject;  // `new provider|supplier NAME [DIR]`
  bool validating = false;       // the validate subcommand, with its own line
  validate::ValidateLine validate;
};

struct ParsedCommandLine {
  enum class Outcome { kRun, kHelp, kVersion, kBadArguments };
  Outcome outcome = Outcome::kRun;
  CommandLine line;
  std::string message;  // for kBadArguments: what is wrong
  std::string usage;    // for kHelp and kBadArguments
  std::string version;  // for kVersion: the line to print
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
