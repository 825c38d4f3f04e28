#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/Types.h"

namespace app {

// What tells one build of a module from another: where it is, its size and when it was last
// written.
struct ModuleStamp {
  std::string path;  // absolute
  uint64 size = 0;
  int64 modified = 0;  // the file system's clock, in its own ticks

  bool operator==(const ModuleStamp&) const = default;
};

// The stamp of the module at `path` now; nothing when it cannot be read, with the reason in
// `error` where the overload takes one.
std::optional<ModuleStamp> StampOf(const std::filesystem::path& path);
std::optional<ModuleStamp> StampOf(const std::filesystem::path& path, std::error_code& error);
// The same for an entry of the listing of a folder whose absolute, canonical path is `folder`:
// an entry that is no symbolic link is that path and its name, which spares resolving every
// part of the path once per module.
std::optional<ModuleStamp> StampOf(const std::filesystem::directory_entry& entry,
                                   const std::filesystem::path& folder, std::error_code& error);

// What an earlier probe, or an earlier crash, found of one module.
struct KnownPlugIn {
  ModuleStamp stamp;
  bool good = false;
  std::string reason;                             // why a module is not good
  std::vector<ImplementationID> implementations;  // what a good module registers
  // A good module's metadata as its file carries it, so that a known module's file is not read
  // again: the stamp that keeps the probe's verdict keeps this too.
  std::string metadata;

  bool operator==(const KnownPlugIn&) const = default;
};

// The cache of known plug-ins: one JSON file, keyed by the module's path and valid for the
// stamp it was made with. A file that is missing, damaged or of another format counts as empty.
class KnownPlugIns {
 public:
  // An empty cache that is never saved, for runs without a cache folder.
  KnownPlugIns() = default;
  static KnownPlugIns Load(const std::filesystem::path& file);

  // The entry of the module as it is now; nothing for a module never seen, or changed since.
  const KnownPlugIn* Find(const ModuleStamp& stamp) const;
  void Remember(KnownPlugIn plugIn);
  void Forget();

  // Replaces the file whole, so that a reader never sees half of it, unless it holds what this
  // cache knows already. False, with the reason, when it cannot be written.
  bool Save(std::string& error) const;

 private:
  std::filesystem::path file_;
  std::map<std::string, KnownPlugIn> entries_;
  bool changed_ = false;  // since it was read
};

}  // namespace app
