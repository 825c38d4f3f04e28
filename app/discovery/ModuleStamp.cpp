#include "discovery/ModuleStamp.h"

#include <cerrno>

#include "discovery/PathText.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)

// The size and the time of the last write with one question to the system, not one each.
bool AskSystem(const fs::path& path, uint64& size, int64& modified, std::error_code& error) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    error.assign(static_cast<int>(GetLastError()), std::system_category());
    return false;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = std::make_error_code(std::errc::is_a_directory);
    return false;
  }
  size = (static_cast<uint64>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  modified = static_cast<int64>((static_cast<uint64>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
  return true;
}

#else

bool FromStatus(const struct stat& status, uint64& size, int64& modified, std::error_code& error) {
  if (!S_ISREG(status.st_mode)) {
    error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                         : std::errc::not_supported);
    return false;
  }
  size = static_cast<uint64>(status.st_size);
  modified = static_cast<int64>(status.st_mtim.tv_sec) * 1'000'000'000 +
             static_cast<int64>(status.st_mtim.tv_nsec);
  return true;
}

bool AskSystem(const fs::path& path, uint64& size, int64& modified, std::error_code& error) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  return FromStatus(status, size, modified, error);
}

#endif

}  // namespace

std::optional<ModuleStamp> StampOf(const fs::path& path) {
  std::error_code ignored;
  return StampOf(path, ignored);
}

std::optional<ModuleStamp> StampOf(const fs::path& path, std::error_code& error) {
  const fs::path absolute = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return std::nullopt;
  ModuleStamp stamp;
  if (!AskSystem(absolute, stamp.size, stamp.modified, error)) return std::nullopt;
  error.clear();
  stamp.path = PathToUtf8(absolute);
  return stamp;
}

FolderStamps::FolderStamps(const fs::path& folder) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) return;
  folder_ = std::move(canonical);
  prefix_ = PathToUtf8(folder_ / "");
#if !defined(_WIN32)
  open_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

FolderStamps::~FolderStamps() {
#if !defined(_WIN32)
  if (open_ >= 0) close(open_);
#endif
}

std::optional<ModuleStamp> FolderStamps::Of(const fs::directory_entry& entry,
                                            std::error_code& error) const {
  if (folder_.empty() || entry.is_symlink(error) || error) return StampOf(entry.path(), error);
  const fs::path name = entry.path().filename();
  ModuleStamp stamp;
#if defined(_WIN32)
  if (!AskSystem(folder_ / name, stamp.size, stamp.modified, error)) return std::nullopt;
#else
  struct stat status;
  if (open_ < 0 || fstatat(open_, name.c_str(), &status, 0) != 0) {
    return StampOf(entry.path(), error);
  }
  if (!FromStatus(status, stamp.size, stamp.modified, error)) return std::nullopt;
#endif
  error.clear();
  stamp.path = prefix_ + PathToUtf8(name);
  return stamp;
}

}  // namespace app
