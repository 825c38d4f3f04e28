#pragma once

#if defined(_WIN32)

#include <string>

namespace app {

// Windows speaks UTF-16; the application speaks UTF-8.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace app

#endif
