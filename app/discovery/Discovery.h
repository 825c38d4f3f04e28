#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "discovery/PlugInMetadata.h"

namespace app {

struct DiscoverySettings {
  std::filesystem::path program;      // this application, run in its probe mode
  std::filesystem::path cacheFolder;  // empty: no cache, and every module is probed
  bool rescan = false;                // forget what the cache knows first
  std::chrono::milliseconds probeLimit{10000};
  unsigned probeJobs = 1;     // children that probe at once
  unsigned probeBatch = 256;  // modules that one child probes at most
};

// A module that may be loaded into the host's process: its metadata was read and checked, a
// probe found it good, and its classes and implementations are its own.
struct FoundModule {
  std::string path;
  PlugInMetadata metadata;
  std::vector<ImplementationID> implementations;
};

// A module that does not join, and why.
struct LeftOutModule {
  std::string path;
  std::string reason;
};

struct Discovery {
  std::vector<FoundModule> modules;    // in name order
  std::vector<LeftOutModule> leftOut;  // one per module left out
  std::vector<std::string> warnings;   // "<path>: <what>"
};

// The name of the cache file in the cache folder.
inline constexpr const char* kKnownPlugInsFile = "known-plugins.json";

// How a module joins: the module binaries of `folder` (*.so, or *.dll on Windows) are taken in
// name order, but the Conduit module (kConduitModuleFile) first; each one's metadata is read
// from its file (or, for a module the cache knows as it is now, from the cache) and checked,
// reserved IDs included; the modules that the cache does not know as they are now are probed in
// child processes, all in one pass, and the cache learns the results; what each registers is
// checked, and the metadata against it and against the classes and implementations of the
// modules before it. Modules that a dead-man's pedal names are known bad. An entry named like a
// module that is no regular file is left out too. Nothing, with the reason in `error`, when the
// folder cannot be listed.
std::optional<Discovery> Discover(const std::filesystem::path& folder,
                                  const DiscoverySettings& settings, std::string& error);

}  // namespace app
