// The Linux stand-in for GetModuleFileNameW.
#if !defined(_WIN32)

#include <dlfcn.h>
#include <stdlib.h>

#include "plugin/platform/Windows.h"

namespace conduit::platform {

DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size) {
  if (size == 0) return 0;
  Dl_info info;
  if (dladdr(module, &info) == 0 || !info.dli_fname) return 0;
  // Windows gives the full path; the loader keeps the one that dlopen was given.
  char* resolved = realpath(info.dli_fname, nullptr);
  if (!resolved) return 0;

  // UTF-8 to UTF-16, as much as fits before the NUL.
  DWORD written = 0;
  bool truncated = false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(resolved);
  for (std::size_t i = 0; bytes[i] != 0 && !truncated;) {
    std::uint32_t codePoint = bytes[i];
    int trailing = codePoint >= 0xF0 ? 3 : codePoint >= 0xE0 ? 2 : codePoint >= 0xC0 ? 1 : 0;
    if (trailing > 0) codePoint &= 0x3Fu >> trailing;
    ++i;
    for (; trailing > 0 && (bytes[i] & 0xC0) == 0x80; --trailing, ++i) {
      codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    const DWORD needed = codePoint >= 0x10000 ? 2 : 1;
    if (written + needed >= size) {
      truncated = true;
    } else if (needed == 2) {
      buffer[written++] = static_cast<WCHAR>(0xD800 + ((codePoint - 0x10000) >> 10));
      buffer[written++] = static_cast<WCHAR>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
      buffer[written++] = static_cast<WCHAR>(codePoint);
    }
  }
  free(resolved);
  buffer[written] = 0;
  return truncated ? size : written;
}

}  // namespace conduit::platform

#endif
