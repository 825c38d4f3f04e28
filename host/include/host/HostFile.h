/// @file
/// HostFile, a file of the file system named by its path.
#pragma once

#include "host/Allocator.h"
#include "host/Platform.h"
#include "host/Strings.h"

/// A file of the file system, named by its UTF-16 path. A default-constructed file names nothing.
class HOST_API HostFile : public host::HostAllocated {
 public:
  /// A file that names nothing.
  HostFile() noexcept = default;
  /// A copy; throws the host's `std::bad_alloc` when there is no memory.
  HostFile(const HostFile& other) = default;
  /// Names what `other` names; throws the host's `std::bad_alloc` when there is no memory.
  HostFile& operator=(const HostFile& other) = default;
  ~HostFile() = default;

  /// Takes a NUL-terminated UTF-16 path; nil names nothing.
  void SetTString(const host::TChar* path);

  /// Whether the file names nothing.
  bool16 IsEmpty() const noexcept { return path_.IsEmpty(); }
  /// The path; empty when the file names nothing.
  const WideString& GetPath() const noexcept { return path_; }

 private:
  WideString path_;
};
