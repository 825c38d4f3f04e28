/*
 * Finds the user's cache folder from the environment and the running program's file from the
 * system, once for Windows and once for Linux, and answers an empty path when either cannot be
 * told.
 */
#include "discovery/UserFolders.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <climits>
#endif

#include "discovery/PathText.h"

namespace app {

namespace fs = std::filesystem;

#if defined(_WIN32)

fs::path UserCacheFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (!local || !*local) return {};
  return fs::path(local) / "conduit";
}

fs::path ThisProgram() {
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  // A length equal to the buffer's size means that the path was cut short, so it counts as a
  // failure.
  return length > 0 && length < 32768 ? fs::path(std::wstring(buffer, length)) : fs::path();
}

#else

fs::path UserCacheFolder() {
  // The base directory rules: a relative XDG_CACHE_HOME is to be ignored.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache == '/') return PathFromUtf8(cache) / "conduit";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return PathFromUtf8(home) / ".cache" / "conduit";
  return {};
}

fs::path ThisProgram() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink writes no terminating zero, so the string must be built from the length it returns.
  return length > 0 ? PathFromUtf8(std::string(buffer, static_cast<std::size_t>(length)))
                    : fs::path();
}

#endif

}  // namespace app
