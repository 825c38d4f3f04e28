#pragma once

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

// Why `module` is not loaded, from the loader's `error` without the module's name, for a line
// that names the file already.
std::string WhyNotLoaded(const std::string& module, std::string error);

// The probe mode, in the child (`conduit-host --probe`): probes the modules that the parent
// lists on standard input, one after another in this process, each loaded, registered with a
// session of its own, shut down and unloaded before its answer (ProbeProtocol.h). Returns the
// exit status: 0 once the list has ended.
int RunProbe();

}  // namespace app
