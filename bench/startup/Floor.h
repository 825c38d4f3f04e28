#pragma once

#include <filesystem>

namespace conduit::bench {

// The floor of a start-up, in this process: every module of `folder` in name order loaded, its
// GetPlugIn called, its ID set, started and registered in one session; then shut down and
// unloaded. Nothing else: no metadata, no cache, no child process, no class, no service. Prints
// one line: the modules, the implementations registered, and the most host memory live at once.
// Returns the exit status.
int RunFloor(const std::filesystem::path& folder);

}  // namespace conduit::bench
