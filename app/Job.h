#pragma once

#include "CommandLine.h"
#include "PlugInHost.h"
#include "Report.h"

namespace app {

// Routes every source through the broker's Process and reports, for each, the provider that took
// it, its options and where they came from, and the result; with --explain, the providers in the
// broker's order. False when a source could not be read, or the broker is not there.
bool RouteSources(PlugInHost& host, const CommandLine& line, Report& report);

}  // namespace app
