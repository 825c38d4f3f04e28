#pragma once

#include <cstddef>
#include <filesystem>

namespace app {

// A file mapped into this process's memory and shared with the system: what is stored in its
// bytes is the file's at once, for every reader, and stays the file's should this process end
// without a word, while no store asks anything of the system.
class SharedFile {
 public:
  SharedFile() noexcept = default;
  ~SharedFile() { Close(); }
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Makes `file` anew, `size` bytes of zeros, and maps it. False when it cannot be.
  bool Create(const std::filesystem::path& file, std::size_t size);
  // Grows the file to `size` bytes and maps it again, its bytes kept. False when it cannot be;
  // the file is then as it was.
  bool Grow(std::size_t size);
  void Close() noexcept;

  char* Bytes() const noexcept { return bytes_; }
  std::size_t Size() const noexcept { return size_; }

 private:
  bool Map(std::size_t size);
  void Unmap() noexcept;

  char* bytes_ = nullptr;
  std::size_t size_ = 0;
#if defined(_WIN32)
  void* file_ = nullptr;
  void* mapping_ = nullptr;
#else
  int file_ = -1;
#endif
};

}  // namespace app
