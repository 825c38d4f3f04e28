// std::filesystem's operations on folders and on the process's places, over the Windows API:
// listing a folder, making one, the current and the temporary folder, full paths, free space.
#include "Win32.h"

using conduit_crt::LastError;

namespace {

constexpr __std_win_error kSuccess = __std_win_error::_Success;

static_assert(sizeof(__std_fs_find_data) == sizeof(WIN32_FIND_DATAW),
              "the library's find data mirrors WIN32_FIND_DATAW");

WIN32_FIND_DATAW* FindDataOf(__std_fs_find_data* data) noexcept {
  return reinterpret_cast<WIN32_FIND_DATAW*>(data);
}

bool IsDirectory(const wchar_t* path) noexcept {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

extern "C" {

// The first entry of `pattern` (a folder followed by \*); an empty listing is no more files.
__std_win_error __stdcall __std_fs_directory_iterator_open(const wchar_t* pattern,
                                                           __std_fs_dir_handle* handle,
                                                           __std_fs_find_data* results) noexcept {
  if (*handle != __std_fs_dir_handle::_Invalid) {
    FindClose(reinterpret_cast<HANDLE>(*handle));
  }
  const HANDLE found = FindFirstFileExW(pattern, FindExInfoBasic, FindDataOf(results),
                                        FindExSearchNameMatch, nullptr, 0);
  *handle = static_cast<__std_fs_dir_handle>(reinterpret_cast<intptr_t>(found));
  if (found == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? __std_win_error::_No_more_files
                                         : static_cast<__std_win_error>(error);
  }
  return kSuccess;
}

__std_win_error __stdcall __std_fs_directory_iterator_advance(
    __std_fs_dir_handle handle, __std_fs_find_data* results) noexcept {
  return FindNextFileW(reinterpret_cast<HANDLE>(handle), FindDataOf(results)) ? kSuccess
                                                                              : LastError();
}

void __stdcall __std_fs_directory_iterator_close(__std_fs_dir_handle handle) noexcept {
  if (handle != __std_fs_dir_handle::_Invalid) {
    FindClose(reinterpret_cast<HANDLE>(handle));
  }
}

// A folder that is there already is not made, and that is no error; a file in its place is.
__std_fs_create_directory_result __stdcall __std_fs_create_directory(const wchar_t* path) noexcept {
  if (CreateDirectoryW(path, nullptr)) {
    return {true, kSuccess};
  }
  const __std_win_error error = LastError();
  if (error == __std_win_error::_Already_exists && IsDirectory(path)) {
    return {false, kSuccess};
  }
  return {false, error};
}

__std_ulong_and_error __stdcall __std_fs_get_full_path_name(const wchar_t* source,
                                                            unsigned long size,
                                                            wchar_t* target) noexcept {
  const DWORD length = GetFullPathNameW(source, size, target, nullptr);
  return {length, length == 0 ? LastError() : kSuccess};
}

// _Max, with the path, when the temporary path is not a folder.
__std_ulong_and_error __stdcall __std_fs_get_temp_path(wchar_t* target) noexcept {
  const DWORD length = GetTempPathW(static_cast<DWORD>(__std_fs_temp_path_max), target);
  if (length == 0) {
    return {0, LastError()};
  }
  return {length, IsDirectory(target) ? kSuccess : __std_win_error::_Max};
}

// The length without the NUL, or, when it does not fit, the size it needs.
__std_ulong_and_error __stdcall __std_fs_get_current_path(unsigned long size,
                                                          wchar_t* target) noexcept {
  const DWORD length = GetCurrentDirectoryW(size, target);
  return {length, length == 0 ? LastError() : kSuccess};
}

__std_win_error __stdcall __std_fs_set_current_path(const wchar_t* target) noexcept {
  return SetCurrentDirectoryW(target) ? kSuccess : LastError();
}

__std_win_error __stdcall __std_fs_space(const wchar_t* path, uintmax_t* available,
                                         uintmax_t* total, uintmax_t* free) noexcept {
  ULARGE_INTEGER forCaller;
  ULARGE_INTEGER all;
  ULARGE_INTEGER unused;
  if (!GetDiskFreeSpaceExW(path, &forCaller, &all, &unused)) {
    *available = *total = *free = static_cast<uintmax_t>(-1);
    return LastError();
  }
  *available = forCaller.QuadPart;
  *total = all.QuadPart;
  *free = unused.QuadPart;
  return kSuccess;
}

}  // extern "C"
