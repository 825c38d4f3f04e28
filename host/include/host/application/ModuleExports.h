#pragma once

#include <string>
#include <vector>

#include "host/Platform.h"

namespace host {

// Reads the names of the functions and data that the module binary at `path` exports, from its
// file, without loading it: on Linux the defined global symbols of its dynamic symbol table, on
// Windows the names of its export directory. False, with the reason in `error`, when the file
// cannot be read or is not a module binary of this platform.
HOST_API bool ReadModuleExports(const std::string& path, std::vector<std::string>& names,
                                std::string& error);

}  // namespace host
