#pragma once

#include <cstddef>
#include <string>

#include "host/IHostStream.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"

namespace host {

// A stream over a copy of `bytes`.
HOST_API InterfacePtr<IHostStream> CreateMemoryStream(const std::string& name, std::string bytes);
// A stream over a file, read from disk as it is read; nil when the file cannot be opened.
HOST_API InterfacePtr<IHostStream> OpenFileStream(const std::string& path);
// The same; when it is nil, `reason` says why in the C library's words for the system's error
// ("No such file or directory", "Is a directory"), the same on every platform.
HOST_API InterfacePtr<IHostStream> OpenFileStream(const std::string& path, std::string& reason);

// The most bytes that a stream holds: its length and positions are 32-bit; and the reason given
// for a source that holds more.
inline constexpr std::size_t kLargestStream = 0x7FFFFFFF;
inline constexpr const char* kTooLargeForAStream =
    "it is larger than the 2 GiB that a stream holds";

}  // namespace host
