// What the stand-ins for msvcp140's file-system and error-message functions share: the Windows
// API, and the conversion of its last error into the C++ library's type for it.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <xfilesystem_abi.h>

#pragma comment(lib, "kernel32.lib")

namespace conduit_crt {

inline __std_win_error LastError() noexcept { return static_cast<__std_win_error>(GetLastError()); }

// A handle of CreateFileW, closed when it goes.
class FileHandle {
 public:
  FileHandle(const wchar_t* path, DWORD access, DWORD flags) noexcept
      : handle_(CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, flags, nullptr)) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
  }

  explicit operator bool() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const noexcept { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace conduit_crt
