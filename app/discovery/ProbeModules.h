#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "discovery/Probe.h"

namespace app {

struct ProbeSettings {
  std::filesystem::path program;           // this application, run in its probe mode
  std::chrono::milliseconds limit{10000};  // for the probe of one module
  unsigned jobs = 1;                       // children that probe at once
  unsigned batch = 256;                    // modules that one child probes at most
};

// Probes each of `modules` in child processes, several at once and many modules in each child,
// and answers their results in the order of `modules`. Each result is the one that a child of
// the module's own gives:
// - a module that crashes or ends a child is probed again alone, and that verdict is its own;
//   the modules the child answered before it are probed again in another child, since a verdict
//   counts only from a child that ended cleanly; so is every module of a child that ends badly
//   after its last answer, in halves, until the module that ends it is alone;
// - a module that does not answer within the limit is left out as it is, without a second
//   limit alone. Once a module has taken a sixteenth of the limit (a second at most), its child
//   gives up its place among the `jobs` to a new child, so that modules that hang, hang side by
//   side and cost about one limit together.
std::vector<ProbeResult> ProbeModules(const std::vector<std::string>& modules,
                                      const ProbeSettings& settings);

}  // namespace app
