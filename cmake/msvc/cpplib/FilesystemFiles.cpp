// std::filesystem's operations on one file, over the Windows API: its status, identity and times,
// copying, removing, renaming and resizing it, its links and permissions.
#include <string.h>

#include "Win32.h"

#include <winioctl.h>

using conduit_crt::FileHandle;
using conduit_crt::LastError;

namespace {

// The success value that the functions here return and compare with; each failure is instead a
// Windows error code cast to the same type.
constexpr __std_win_error kSuccess = __std_win_error::_Success;

// The two halves joined into one count of 100-nanosecond ticks: high 1 and low 2 give 4294967298.
// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
long long FileTimeOf(const FILETIME& time) noexcept {
  return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                time.dwLowDateTime);
}

// Joins the halves of a 64-bit number that Windows reports in two parts; used for file sizes and
// also for the file index.
unsigned long long SizeOf(DWORD high, DWORD low) noexcept {
  return (static_cast<unsigned long long>(high) << 32) | low;
}

// True when the two share a bit, so a caller passes a single flag to get a plain yes or no.
bool Has(__std_fs_stats_flags flags, __std_fs_stats_flags flag) noexcept {
  return (flags & flag) != __std_fs_stats_flags::_None;
}

// Without developer mode, Windows 10 makes links only when asked to as an unprivileged user; an
// older system (and wine) knows no such flag and rejects it.
__std_win_error CreateLink(const wchar_t* link, const wchar_t* target, DWORD flags) noexcept {
  // Named here by value, so the code does not depend on the SDK headers defining it.
  constexpr DWORD kAllowUnprivileged = 0x2;
  if (CreateSymbolicLinkW(link, target, flags | kAllowUnprivileged)) {
    return kSuccess;
  }
  // Only a rejected parameter can mean that the flag is unknown. With any other error, such as a
  // missing privilege or a name already taken, the first failure is the answer and there is no
  // second attempt.
  if (GetLastError() != ERROR_INVALID_PARAMETER) {
    return LastError();
  }
  return CreateSymbolicLinkW(link, target, flags) ? kSuccess : LastError();
}

}  // namespace

extern "C" {

// Opens only what exists and shares it for reading, writing and deleting, so the handle does not
// keep others from the file. On failure the handle is set to the invalid value, which the close
// function accepts and ignores. An open handle belongs to the caller.
__std_win_error __stdcall __std_fs_open_handle(__std_fs_file_handle* handle, const wchar_t* path,
                                               __std_access_rights access,
                                               __std_fs_file_flags flags) noexcept {
  const HANDLE opened = CreateFileW(path, static_cast<DWORD>(access),
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, static_cast<DWORD>(flags), nullptr);
  *handle = static_cast<__std_fs_file_handle>(reinterpret_cast<intptr_t>(opened));
  return opened == INVALID_HANDLE_VALUE ? LastError() : kSuccess;
}

void __stdcall __std_fs_close_handle(__std_fs_file_handle handle) noexcept {
  if (handle != __std_fs_file_handle::_Invalid) {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
  }
}

// Leaves the attributes untouched on failure, so they may be read only after success.
__std_win_error __stdcall __std_fs_get_file_attributes_by_handle(
    __std_fs_file_handle handle, unsigned long* attributes) noexcept {
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &information)) {
    return LastError();
  }
  *attributes = information.dwFileAttributes;
  return kSuccess;
}

// Zero length is the one failure. When the buffer is too small, Windows returns the size it needs
// and the result still says success, so the caller has to compare the length with the size it
// gave.
__std_ulong_and_error __stdcall __std_fs_get_final_path_name_by_handle(
    __std_fs_file_handle handle, wchar_t* target, unsigned long size,
    __std_fs_volume_name_kind kind) noexcept {
  const DWORD length = GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(handle), target, size,
                                                 static_cast<DWORD>(kind));
  return {length, length == 0 ? LastError() : kSuccess};
}

// What the attributes alone answer (attributes, size, last write) comes from them, unless the
// file is a link to be followed; the rest, from the file opened.
__std_win_error __stdcall __std_fs_get_stats(const wchar_t* path, __std_fs_stats* stats,
                                             __std_fs_stats_flags flags,
                                             __std_fs_file_attr hint) noexcept {
  using Flags = __std_fs_stats_flags;
  const bool follow = Has(flags, Flags::_Follow_symlinks);
  // Following is a way of asking, not a piece of data. Left in, it would never be cleared by what
  // has been answered, and the early return below could not be reached.
  flags &= ~Flags::_Follow_symlinks;
  stats->_Available = Flags::_None;
  const Flags fromAttributes = Flags::_Attributes | Flags::_File_size | Flags::_Last_write_time;
  // An invalid hint means that nothing is known of the file, so it counts as a possible link.
  const bool maybeLink = hint == __std_fs_file_attr::_Invalid ||
                         (hint & __std_fs_file_attr::_Reparse_point) != __std_fs_file_attr{};
  // The query by path is skipped only when a possible link is to be followed and more than the
  // attributes is asked: the file must then be opened anyway. Asking for size and link count of a
  // path hinted as a plain file still comes through here.
  if ((flags & ~fromAttributes) == Flags::_None || !follow || !maybeLink) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
      return LastError();
    }
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The query by path describes a link itself, never its target, so its answer is dropped when a
    // link is to be followed.
    if (!follow || !link) {
      stats->_Attributes = static_cast<__std_fs_file_attr>(data.dwFileAttributes);
      stats->_File_size = SizeOf(data.nFileSizeHigh, data.nFileSizeLow);
      stats->_Last_write_time = FileTimeOf(data.ftLastWriteTime);
      stats->_Available = fromAttributes;
      // A file that is no reparse point has no tag, which is known without opening it. For a link
      // the flag stays set and leads to the open below.
      if (!link && Has(flags, Flags::_Reparse_tag)) {
        stats->_Reparse_point_tag = __std_fs_reparse_tag::_None;
        stats->_Available |= Flags::_Reparse_tag;
      }
      // What is still unanswered. For an unfollowed link asked for attributes and tag, only the
      // tag remains, and the file is opened for it.
      flags &= ~stats->_Available;
      if (flags == Flags::_None) {
        return kSuccess;
      }
    }
  }
  // Backup semantics are needed to open a directory at all. The reparse flag opens the link
  // itself; without it the system goes through to the target.
  const FileHandle file(path, FILE_READ_ATTRIBUTES,
                        FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT));
  if (!file) {
    return LastError();
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information)) {
    return LastError();
  }
  // These are written again even if the query by path filled them, so that all the values come
  // from the one file opened.
  stats->_Attributes = static_cast<__std_fs_file_attr>(information.dwFileAttributes);
  stats->_File_size = SizeOf(information.nFileSizeHigh, information.nFileSizeLow);
  stats->_Last_write_time = FileTimeOf(information.ftLastWriteTime);
  stats->_Link_count = information.nNumberOfLinks;
  stats->_Available |= fromAttributes | Flags::_Link_count;
  if (Has(flags, Flags::_Reparse_tag)) {
    stats->_Reparse_point_tag = __std_fs_reparse_tag::_None;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      FILE_ATTRIBUTE_TAG_INFO tag;
      // On failure the function returns before the tag is marked available, though the values
      // above already are.
      if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
        return LastError();
      }
      stats->_Reparse_point_tag = static_cast<__std_fs_reparse_tag>(tag.ReparseTag);
    }
    stats->_Available |= Flags::_Reparse_tag;
  }
  return kSuccess;
}

// The volume and the file's index on it: equal for two paths of one file.
__std_win_error __stdcall __std_fs_get_file_id(__std_fs_file_id* id, const wchar_t* path) noexcept {
  const FileHandle file(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (!file) {
    return LastError();
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information)) {
    return LastError();
  }
  // The index fills only the first 8 bytes of the identifier. The rest must be zero, because the
  // copy function compares whole structures with memcmp.
  memset(id, 0, sizeof *id);
  id->_Volume_serial_number = information.dwVolumeSerialNumber;
  const unsigned long long index = SizeOf(information.nFileIndexHigh, information.nFileIndexLow);
  memcpy(id->_Id, &index, sizeof index);
  return kSuccess;
}

// Copies one file after deciding what an existing target means. The first part of the result tells
// whether a copy was made, so a skipped copy is false with success, and a failure is false with
// its error.
__std_fs_copy_file_result __stdcall __std_fs_copy_file(const wchar_t* source, const wchar_t* target,
                                                       __std_fs_copy_options options) noexcept {
  using Options = __std_fs_copy_options;
  WIN32_FILE_ATTRIBUTE_DATA from;
  if (!GetFileAttributesExW(source, GetFileExInfoStandard, &from)) {
    return {false, LastError()};
  }
  WIN32_FILE_ATTRIBUTE_DATA to;
  if (GetFileAttributesExW(target, GetFileExInfoStandard, &to)) {
    __std_fs_file_id sourceId;
    __std_fs_file_id targetId;
    // A file copied onto itself is an error whatever the options say, so this comes before they
    // are looked at.
    if (__std_fs_get_file_id(&sourceId, source) == kSuccess &&
        __std_fs_get_file_id(&targetId, target) == kSuccess &&
        memcmp(&sourceId, &targetId, sizeof sourceId) == 0) {
      return {false, __std_win_error::_File_exists};
    }
    switch (options & Options::_Existing_mask) {
      case Options::_Skip_existing:
        return {false, kSuccess};
      case Options::_Update_existing:
        // Only a strictly newer source is copied; with equal times the target is kept.
        if (CompareFileTime(&from.ftLastWriteTime, &to.ftLastWriteTime) <= 0) {
          return {false, kSuccess};
        }
        break;
      case Options::_Overwrite_existing:
        break;
      default:
        // With none of the three options, an existing target is an error.
        return {false, __std_win_error::_File_exists};
    }
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND) {
    // The target could not be examined for some reason other than being absent, so nothing is
    // copied.
    return {false, LastError()};
  }
  // FALSE lets the copy replace an existing target; the cases that must not have returned above.
  if (!CopyFileW(source, target, FALSE)) {
    return {false, LastError()};
  }
  return {true, kSuccess};
}

// A file or an empty directory; one that is read-only too. One that is not there is not removed,
// and that is no error.
__std_fs_remove_result __stdcall __std_fs_remove(const wchar_t* path) noexcept {
  // For a link these are its own attributes, and the calls below likewise remove the link, not its
  // target.
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {false, kSuccess};
    }
    return {false, static_cast<__std_win_error>(error)};
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    // Windows refuses to delete a read-only file, so the attribute is cleared first.
    SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path) != 0
                                                                    : DeleteFileW(path) != 0;
  if (!removed) {
    // Taken before the attributes are put back, since that call may replace the last error.
    const __std_win_error error = LastError();
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      SetFileAttributesW(path, attributes);
    }
    return {false, error};
  }
  return {true, kSuccess};
}

// Replaces an existing target file. Copying is not allowed as a substitute, so a move to another
// volume fails.
__std_win_error __stdcall __std_fs_rename(const wchar_t* source, const wchar_t* target) noexcept {
  return MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING) ? kSuccess : LastError();
}

__std_win_error __stdcall __std_fs_resize_file(const wchar_t* path, uintmax_t size) noexcept {
  const FileHandle file(path, FILE_WRITE_DATA, 0);
  if (!file) {
    return LastError();
  }
  LARGE_INTEGER end;
  // Windows takes a signed offset: a size of 2^63 or more turns negative, and moving the pointer
  // there fails before the file is changed.
  end.QuadPart = static_cast<LONGLONG>(size);
  // The end is set at the current position, so the pointer must be moved first. A larger size
  // extends the file.
  if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get())) {
    return LastError();
  }
  return kSuccess;
}

// Takes the same tick count that FileTimeOf yields and splits it again: 4294967298 becomes high 1
// and low 2. The null arguments leave the creation and access times as they are.
__std_win_error __stdcall __std_fs_set_last_write_time(long long time,
                                                       const wchar_t* path) noexcept {
  const FileHandle file(path, FILE_WRITE_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (!file) {
    return LastError();
  }
  FILETIME written;
  written.dwLowDateTime = static_cast<DWORD>(time);
  written.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(time) >> 32);
  return SetFileTime(file.get(), nullptr, nullptr, &written) ? kSuccess : LastError();
}

// Windows has one permission, read-only; a link's own cannot be set apart from its target's.
__std_win_error __stdcall __std_fs_change_permissions(const wchar_t* path, bool,
                                                      bool readonly) noexcept {
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return LastError();
  }
  // Only the read-only bit changes; hidden, system and the other attributes are carried over.
  const DWORD changed = readonly ? attributes | FILE_ATTRIBUTE_READONLY
                                 : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (changed == attributes) {
    return kSuccess;
  }
  return SetFileAttributesW(path, changed) ? kSuccess : LastError();
}

__std_win_error __stdcall __std_fs_create_hard_link(const wchar_t* path,
                                                    const wchar_t* existing) noexcept {
  return CreateHardLinkW(path, existing, nullptr) ? kSuccess : LastError();
}

__std_win_error __stdcall __std_fs_create_symbolic_link(const wchar_t* link,
                                                        const wchar_t* target) noexcept {
  return CreateLink(link, target, 0);
}

__std_win_error __stdcall __std_fs_create_directory_symbolic_link(const wchar_t* link,
                                                                  const wchar_t* target) noexcept {
  // Windows keeps file and directory links apart, so the kind must be stated when the link is
  // made.
  return CreateLink(link, target, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

__std_win_error __stdcall __std_fs_read_reparse_data_buffer(__std_fs_file_handle handle,
                                                            void* buffer,
                                                            unsigned long size) noexcept {
  // The count is not used, but Windows requires a place for it when no overlapped structure is
  // given.
  DWORD read;
  return DeviceIoControl(reinterpret_cast<HANDLE>(handle), FSCTL_GET_REPARSE_POINT, nullptr, 0,
                         buffer, size, &read, nullptr)
             ? kSuccess
             : LastError();
}

// The name a link shows (its print name), else the one the system resolves.
__std_win_error __stdcall __std_fs_read_name_from_reparse_data_buffer(
    __std_fs_reparse_data_buffer* buffer, wchar_t** name, unsigned short* length) noexcept {
  // Generic because the two link kinds have different buffer layouts with the same field names.
  // Offsets and lengths are in bytes: offset 8 and length 24 give a name 4 characters in and 12
  // long. The name points into the caller's buffer, so it lasts only as long as that does, and its
  // end is given by the length.
  const auto pick = [&](auto& data) {
    const bool printed = data._Print_name_length != 0;
    const unsigned short offset = printed ? data._Print_name_offset : data._Substitute_name_offset;
    *name = data._Path_buffer + offset / sizeof(wchar_t);
    *length = static_cast<unsigned short>(
        (printed ? data._Print_name_length : data._Substitute_name_length) / sizeof(wchar_t));
  };
  switch (static_cast<__std_fs_reparse_tag>(buffer->_Reparse_tag)) {
    case __std_fs_reparse_tag::_Symlink:
      pick(buffer->_Symbolic_link_reparse_buffer);
      return kSuccess;
    case __std_fs_reparse_tag::_Mount_point:
      pick(buffer->_Mount_point_reparse_buffer);
      return kSuccess;
    default:
      // For other tags the name and length are left unset.
      return static_cast<__std_win_error>(ERROR_REPARSE_TAG_INVALID);
  }
}

}  // extern "C"
