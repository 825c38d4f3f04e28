/// @file
/// Export control for the host library, and the character type of file-system paths.
#pragma once

/// @def HOST_API
/// Marks what the host's library exports; on Windows, built elsewhere, what they import from it.
#if defined(_WIN32)
#if defined(HOST_BUILDING_LIBRARY)
#define HOST_API __declspec(dllexport)
#else
#define HOST_API __declspec(dllimport)
#endif
#else
#define HOST_API __attribute__((visibility("default")))
#endif

namespace host {

/// Paths travel as NUL-terminated UTF-16; on Windows that is the system's own wchar_t.
#if defined(_WIN32)
using TChar = wchar_t;
#else
using TChar = char16_t;
#endif

}  // namespace host
