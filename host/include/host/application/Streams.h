#pragma once

#include <string>

#include "host/IHostStream.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"

namespace host {

// A stream over a copy of `bytes`.
HOST_API InterfacePtr<IHostStream> CreateMemoryStream(const std::string& name, std::string bytes);
// A stream over a file, read from disk as it is read; nil when the file cannot be opened.
HOST_API InterfacePtr<IHostStream> OpenFileStream(const std::string& path);

}  // namespace host
