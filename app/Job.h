#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"
#include "PlugInHost.h"

namespace app {

// Routes every source through the broker's Process and reports, for each, the provider that took
// it, its options and where they came from, and the result. False when a source could not be
// read.
bool RouteSources(PlugInHost& host, const CommandLine& line);

}  // namespace app
