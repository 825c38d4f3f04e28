#include "NativePath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

std::string WhyNotARegularFile(const std::string& path) {
  std::wstring native = ToNativePath(path);
  // The C library finds no folder written with a separator at its end, as "adir\" (a root
  // such as "C:\" keeps its own).
  while (native.size() > 3 && (native.back() == L'\\' || native.back() == L'/')) native.pop_back();
  struct _stat64 status;
  if (_wstat64(native.c_str(), &status) != 0) return ErrorText(errno);
  // Windows itself would answer "access denied" for a folder.
  if ((status.st_mode & _S_IFDIR) != 0) return ErrorText(EISDIR);
  if ((status.st_mode & _S_IFREG) == 0) return "not a regular file";
  return {};
}

#else

std::string WhyNotARegularFile(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return ErrorText(errno);
  if (S_ISDIR(status.st_mode)) return ErrorText(EISDIR);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  return {};
}

#endif

bool IsRegularFile(const std::string& path) { return WhyNotARegularFile(path).empty(); }

// The C library's words. libstdc++'s generic category gives those; Microsoft's C++ library has
// words of its own, in lower case, which would make the host's reasons differ by build.
std::string ErrorText(int error) {
#if defined(_MSC_VER)
  char text[256];
  if (strerror_s(text, sizeof text, error) == 0) return text;
#endif
  return std::generic_category().message(error);
}

}  // namespace host
