#pragma once

// The part of the Windows API that the plug-in frame uses. Elsewhere the module's own platform
// layer stands in for it: DllMain is called for process attach once the module's statics are
// built and for process detach before they are destroyed, and GetModuleFileNameW gives the path
// of the binary that holds an address.

#if defined(_WIN32)

#include <windows.h>

#else

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using LPVOID = void*;
using WCHAR = char16_t;
// A module is known by an address inside it.
using HMODULE = const void*;
using HINSTANCE = HMODULE;

#define WINAPI
#define TRUE 1
#define FALSE 0

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;
inline constexpr DWORD MAX_PATH = 260;

namespace conduit::platform {

// As on Windows: the number of units written, without the NUL; `size` when the path was
// truncated to fit (still NUL-terminated); 0 when the path cannot be read.
DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size);

}  // namespace conduit::platform

using conduit::platform::GetModuleFileNameW;

#endif
