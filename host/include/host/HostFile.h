#pragma once

#include "host/Allocator.h"
#include "host/Platform.h"
#include "host/Strings.h"

// A file of the file system, named by its path. A default-constructed file names nothing.
class HOST_API HostFile : public host::HostAllocated {
 public:
  HostFile() noexcept = default;
  HostFile(const HostFile& other) = default;
  HostFile& operator=(const HostFile& other) = default;
  ~HostFile() = default;

  // Takes a NUL-terminated UTF-16 path; nil names nothing.
  void SetTString(const host::TChar* path);

  bool16 IsEmpty() const noexcept { return path_.IsEmpty(); }
  const WideString& GetPath() const noexcept { return path_; }

 private:
  WideString path_;
};
