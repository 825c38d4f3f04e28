#include "NativePath.h"

#include <sys/stat.h>

#include "Utf.h"

namespace host {

#if defined(_WIN32)

std::wstring ToNativePath(const std::string& utf8) {
  std::wstring wide;
  DecodeUTF8(utf8.data(), utf8.size(),
             [&wide](char16_t unit) { wide += static_cast<wchar_t>(unit); });
  return wide;
}

std::string FromNativePath(const wchar_t* path) {
  std::u16string units;
  for (; *path; ++path) units += static_cast<char16_t>(*path);
  return EncodeUTF8(units.data(), static_cast<int32>(units.size()));
}

bool IsRegularFile(const std::string& path) {
  struct _stat64 status;
  return _wstat64(ToNativePath(path).c_str(), &status) == 0 && (status.st_mode & _S_IFREG) != 0;
}

#else

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

#endif

}  // namespace host
