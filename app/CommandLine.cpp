#include "CommandLine.h"

#include <cstring>

namespace app {

const char* const kUsage =
    "Usage: conduit-host [--plugins DIR] [--trace] [--skip-suppliers] [FILE...]\n"
    "\n"
    "Loads the plug-in modules in DIR, the Conduit module among them, and routes each FILE\n"
    "(by default, a few built-in samples) through the Conduit broker to the provider that takes\n"
    "it. For each source it prints the provider, the options it got and where they came from,\n"
    "and the result.\n"
    "\n"
    "  --plugins DIR     the folder of the plug-in modules (default: plugins beside the program)\n"
    "  --trace           also print every call of the broker that the host sees, in order\n"
    "  --skip-suppliers  ask the broker to keep the providers' default options\n"
    "  --help            print this text\n";

CommandLine ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      line.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--trace") {
      line.trace = true;
    } else if (argument == "--skip-suppliers") {
      line.skipSuppliers = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--plugins") {
      if (i + 1 == argc) {
        error = "--plugins needs a folder";
        return line;
      }
      line.pluginFolder = argv[++i];
    } else {
      error = "unknown option " + argument;
      return line;
    }
  }
  return line;
}

}  // namespace app
