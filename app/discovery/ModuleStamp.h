#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "host/Types.h"

namespace app {

// What tells one build of a module from another: where it is, its size and when it was last
// written.
struct ModuleStamp {
  std::string path;  // absolute
  uint64 size = 0;
  int64 modified = 0;  // the system's own time: nanoseconds (POSIX), 100-nanosecond ticks (Windows)

  bool operator==(const ModuleStamp&) const = default;
};

// The stamp of the module at `path` now; nothing when it cannot be read, with the reason in
// `error` where the overload takes one.
std::optional<ModuleStamp> StampOf(const std::filesystem::path& path);
std::optional<ModuleStamp> StampOf(const std::filesystem::path& path, std::error_code& error);

// The stamps of the entries of one folder's listing. An entry that is no symbolic link is the
// folder's own path and its name, and the system is asked about it relative to the folder:
// resolving each module's whole path, part by part, costs more than the rest of its stamp.
class FolderStamps {
 public:
  explicit FolderStamps(const std::filesystem::path& folder);
  ~FolderStamps();
  FolderStamps(const FolderStamps&) = delete;
  FolderStamps& operator=(const FolderStamps&) = delete;

  std::optional<ModuleStamp> Of(const std::filesystem::directory_entry& entry,
                                std::error_code& error) const;

 private:
  std::filesystem::path folder_;  // absolute and canonical; empty when it could not be resolved
  std::string prefix_;            // the same in UTF-8, with a separator after it
#if !defined(_WIN32)
  int open_ = -1;  // the folder, for questions relative to it
#endif
};

}  // namespace app
