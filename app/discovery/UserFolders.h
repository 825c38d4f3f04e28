#pragma once

#include <filesystem>

namespace app {

// Where the cache of known plug-ins lives when no folder is given: $XDG_CACHE_HOME/conduit when
// XDG_CACHE_HOME is an absolute path, else $HOME/.cache/conduit; on Windows
// %LOCALAPPDATA%\conduit. Empty when the environment names no such folder.
std::filesystem::path UserCacheFolder();

// The running program's own file.
std::filesystem::path ThisProgram();

// A path as UTF-8, as the application prints and stores paths.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

}  // namespace app
