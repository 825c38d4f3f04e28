/*
 * Keeps an open file and its memory mapping in step, with one implementation for Windows and one
 * for POSIX. Create opens and empties the file, then Map sets its length and fills in bytes_ and
 * size_; Close undoes both, the mapping first. Growing can move the bytes, so a pointer taken from
 * Bytes() must be fetched again after Grow.
 */
#include "discovery/SharedFile.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace app {

#if defined(_WIN32)

bool SharedFile::Create(const std::filesystem::path& file, std::size_t size) {
  Close();
  const HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null. Storing the handle only after
  // this test keeps null as the one mark of "no file" that Close and Grow look for.
  if (opened == INVALID_HANDLE_VALUE) return false;
  file_ = opened;
  if (!Map(size)) {
    Close();
    return false;
  }
  return true;
}

// A mapping of a larger size than the file grows the file, with zeros.
bool SharedFile::Map(std::size_t size) {
  // The size is passed as two 32-bit halves, and a 32-bit size_t could not be shifted by 32:
  // 0x100000010 goes as 1 and 0x10.
  const auto large = static_cast<unsigned long long>(size);
  mapping_ =
      CreateFileMappingW(static_cast<HANDLE>(file_), nullptr, PAGE_READWRITE,
                         static_cast<DWORD>(large >> 32), static_cast<DWORD>(large), nullptr);
  if (!mapping_) return false;
  bytes_ =
      static_cast<char*>(MapViewOfFile(static_cast<HANDLE>(mapping_), FILE_MAP_WRITE, 0, 0, size));
  if (!bytes_) {
    CloseHandle(static_cast<HANDLE>(mapping_));
    mapping_ = nullptr;
    return false;
  }
  size_ = size;
  return true;
}

void SharedFile::Unmap() noexcept {
  if (bytes_) UnmapViewOfFile(bytes_);
  if (mapping_) CloseHandle(static_cast<HANDLE>(mapping_));
  bytes_ = nullptr;
  mapping_ = nullptr;
  size_ = 0;
}

void SharedFile::Close() noexcept {
  Unmap();
  if (file_) CloseHandle(static_cast<HANDLE>(file_));
  file_ = nullptr;
}

bool SharedFile::Grow(std::size_t size) {
  if (!file_ || size <= size_) return file_ != nullptr;
  const std::size_t before = size_;
  Unmap();
  return Map(size) || Map(before);
}

#else

bool SharedFile::Create(const std::filesystem::path& file, std::size_t size) {
  Close();
  file_ = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file_ < 0) return false;
  if (!Map(size)) {
    Close();
    return false;
  }
  return true;
}

bool SharedFile::Map(std::size_t size) {
  // The length comes first, since touching a mapped page beyond the end of the file raises SIGBUS.
  // A size of 0 fails below, as mmap refuses an empty mapping.
  if (ftruncate(file_, static_cast<off_t>(size)) != 0) return false;
  void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0);
  if (bytes == MAP_FAILED) return false;
  bytes_ = static_cast<char*>(bytes);
  size_ = size;
  return true;
}

void SharedFile::Unmap() noexcept {
  if (bytes_) munmap(bytes_, size_);
  bytes_ = nullptr;
  size_ = 0;
}

void SharedFile::Close() noexcept {
  Unmap();
  if (file_ >= 0) close(file_);
  file_ = -1;
}

bool SharedFile::Grow(std::size_t size) {
  if (file_ < 0 || size <= size_) return file_ >= 0;
  // The old mapping is given up only once the new one and the longer file both exist, so a failure
  // leaves bytes_ and size_ as they were.
  void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0);
  if (bytes == MAP_FAILED || ftruncate(file_, static_cast<off_t>(size)) != 0) {
    if (bytes != MAP_FAILED) munmap(bytes, size);
    return false;
  }
  munmap(bytes_, size_);
  bytes_ = static_cast<char*>(bytes);
  size_ = size;
  return true;
}

#endif

}  // namespace app
