#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Types.h"

namespace app {

// What a probe found: a good module loads, exports GetPlugIn, starts, registers at least one
// implementation, shuts down and unloads, all within the time limit.
struct ProbeResult {
  bool good = false;
  std::string reason;  // why not
  std::vector<ImplementationID> implementations;
};

// Probes `module` in a child process: `program` (this application) run in its probe mode. A
// crash, an abort or a hang of the child is the module's fault, and is the result's reason.
ProbeResult ProbeInChildProcess(const std::filesystem::path& program, const std::string& module,
                                std::chrono::milliseconds limit);

// Why `module` is not loaded, from the loader's `error` without the module's name, for a line
// that names the file already.
std::string WhyNotLoaded(const std::string& module, std::string error);

// The probe mode, in the child: loads `module` into this process, registers it with a session of
// its own, and prints the result on standard output for the parent. Returns the exit status.
int RunProbe(const std::string& module);

}  // namespace app
