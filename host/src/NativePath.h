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
// Why the path names no regular file, in the C library's words for the error ("No such file or
// directory", "Is a directory"); empty when it names one.
std::string WhyNotARegularFile(const std::string& path);
// The C library's words for an errno value.
std::string ErrorText(int error);

}  // namespace host
