#pragma once

#include <filesystem>

namespace app {

// Where the cache of known plug-ins lives when no folder is given: $XDG_CACHE_HOME/conduit when
// XDG_CACHE_HOME is an absolute path, else $HOME/.cache/conduit; on Windows
// %LOCALAPPDATA%\conduit. Empty when the environment names no such folder.
std::filesystem::path UserCacheFolder();

// The running program's own file.
std::filesystem::path ThisProgram();

}  // namespace app
