#pragma once

#include <string>

#include "host/IHostStream.h"
#include "host/InterfacePtr.h"

namespace app {

// The argument that names standard input in place of a file.
inline constexpr const char* kStandardInput = "-";

// The source that a command-line argument names: the file, read from disk as it is read, or
// for "-" all of standard input, read at once into memory (a pipe cannot be rewound) and named
// `stdinName`. Nil when it cannot be read, with the system's reason in `reason`.
host::InterfacePtr<IHostStream> OpenSource(const std::string& argument,
                                           const std::string& stdinName, std::string& reason);

}  // namespace app
