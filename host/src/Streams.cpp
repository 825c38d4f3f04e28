/*
 * Serves read-only streams from memory or from a file. StreamBase keeps the name, the length and
 * the position, and each stream adds its own Read. The length is fixed at creation, after the
 * creating functions have checked it against the largest stream, and the position stays between 0
 * and that length.
 */
#include "host/application/Streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "NativePath.h"
#include "host/application/CallObserver.h"
#include "host/application/RefCounted.h"

namespace host {
namespace {

// What the two streams share: a name, a length, a position and the rules of SetPosition.
class StreamBase : public RefCounted<IHostStream> {
 public:
  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    if (iid != kIID_IHostUnknown && iid != kIID_IHostStream) return nullptr;
    AddRef();
    return const_cast<StreamBase*>(this);
  }

  // A target outside the stream is clamped and still counts as moved: at position 40 of 100 bytes,
  // -60 from the current position gives 0 and +90 gives 100. An unknown origin leaves the position
  // alone and answers kFalse.
  bool16 SetPosition(int32 offset, int32 origin) override {
    const int64 base = origin == kStreamFromStart     ? 0
                       : origin == kStreamFromCurrent ? position_
                       : origin == kStreamFromEnd     ? length_
                                                      : -1;
    bool16 moved = kFalse;
    if (base >= 0) {
      // Added in 64 bits, since position and offset together may exceed an int32.
      const int64 target = base + offset;
      position_ = static_cast<int32>(target < 0 ? 0 : target > length_ ? length_ : target);
      moved = kTrue;
    }
    // Reported after the change, so the observer sees the new position; a refused move is reported
    // too.
    ReportHostCall(
        {.call = HostCall::kStreamPosition, .value = offset, .origin = origin, .object = this});
    return moved;
  }

  int32 GetPosition() const override { return position_; }
  int32 GetLength() const override { return length_; }
  HostString GetName() const override { return HostString(name_.c_str()); }

 protected:
  StreamBase(std::string name, int32 length) : name_(std::move(name)), length_(length) {}

  // How many bytes a read of `count` may take from the position on.
  int32 Available(int32 count) const {
    // With 10 bytes left a request for 25 gives 10, and at the end it gives 0.
    return count < 0 ? 0 : std::min(count, length_ - position_);
  }

  std::string name_;
  int32 length_;
  int32 position_ = 0;
};

class MemoryStream final : public StreamBase {
 public:
  // The base is initialised first, so the size is read before the bytes are moved away.
  MemoryStream(std::string name, std::string bytes)
      : StreamBase(std::move(name), static_cast<int32>(bytes.size())), bytes_(std::move(bytes)) {}

  int32 Read(void* buffer, int32 count) override {
    const int32 taken = Available(count);
    if (taken > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(taken));
    position_ += taken;
    return taken;
  }

 private:
  std::string bytes_;
};

class FileStream final : public StreamBase {
 public:
  FileStream(std::string path, std::FILE* file, int32 length)
      : StreamBase(std::move(path), length), file_(file) {}
  // The stream owns the file from its construction on.
  ~FileStream() override { std::fclose(file_); }

  int32 Read(void* buffer, int32 count) override {
    const int32 wanted = Available(count);
    // SetPosition changes only the number, and LengthOf left the file at its end, so each read
    // seeks first.
    if (wanted <= 0 || std::fseek(file_, position_, SEEK_SET) != 0) return 0;
    const auto taken =
        static_cast<int32>(std::fread(buffer, 1, static_cast<std::size_t>(wanted), file_));
    // Moves by what was really read, which is less than wanted if the file has shrunk or a read
    // failed.
    position_ += taken;
    return taken;
  }

 private:
  std::FILE* file_;
};

// The file's length in 64 bits, so that a file past 2 GiB is not taken for a short one; -1 with
// errno set when it cannot be found.
int64 LengthOf(std::FILE* file) {
#if defined(_WIN32)
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
#else
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  return ftello(file);
#endif
}

}  // namespace

InterfacePtr<IHostStream> CreateMemoryStream(const std::string& name, std::string bytes) {
  if (bytes.size() > kLargestStream) return nullptr;
  return InterfacePtr<IHostStream>::Adopt(new MemoryStream(name, std::move(bytes)));
}

InterfacePtr<IHostStream> OpenFileStream(const std::string& path) {
  std::string ignored;
  return OpenFileStream(path, ignored);
}

InterfacePtr<IHostStream> OpenFileStream(const std::string& path, std::string& reason) {
  // Asked before opening, because fopen can succeed on a folder for reading on some systems. An
  // empty reason from here on means no failure.
  reason = WhyNotARegularFile(path);
  if (!reason.empty()) return nullptr;
#if defined(_WIN32)
  std::FILE* file = _wfopen(ToNativePath(path).c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
  if (!file) {
    reason = ErrorText(errno);
    return nullptr;
  }
  const int64 length = LengthOf(file);
  if (length < 0) reason = ErrorText(errno);
  if (length > static_cast<int64>(kLargestStream)) reason = kTooLargeForAStream;
  // No stream owns the file yet, so both failures above close it here.
  if (!reason.empty()) {
    std::fclose(file);
    return nullptr;
  }
  return InterfacePtr<IHostStream>::Adopt(new FileStream(path, file, static_cast<int32>(length)));
}

}  // namespace host
