#pragma once

#include <string>

namespace host {

#if defined(_WIN32)
// Windows takes paths as UTF-16; the host application speaks UTF-8.
std::wstring ToNativePath(const std::string& utf8);
std::string FromNativePath(const wchar_t* path);
#endif

// True when the path names a regular file that can be opened.
bool IsRegularFile(const std::string& path);

}  // namespace host
