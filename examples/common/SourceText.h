#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "host/IHostStream.h"

namespace samples {

// The first `limit` bytes of the source, read from its start; the source is left at its start.
inline std::string ReadSource(IHostStream& source, int32 limit = 0x7FFFFFFF) {
  std::string bytes;
  char buffer[4096];
  source.SetPosition(0, kStreamFromStart);
  while (static_cast<int32>(bytes.size()) < limit) {
    const int32 wanted = std::min<int32>(sizeof buffer, limit - static_cast<int32>(bytes.size()));
    const int32 got = source.Read(buffer, wanted);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  source.SetPosition(0, kStreamFromStart);
  return bytes;
}

// The source's bytes from its start, one chunk at a time, so that a provider that reads a whole
// source needs no more memory for a large one than for a small one.
class SourceChunks {
 public:
  explicit SourceChunks(IHostStream& source, int32 chunkSize = 64 * 1024)
      : source_(source), buffer_(static_cast<std::size_t>(chunkSize), '\0') {
    source_.SetPosition(0, kStreamFromStart);
  }

  // The next chunk; empty at the end of the source.
  std::string_view Next() {
    const int32 got = source_.Read(buffer_.data(), static_cast<int32>(buffer_.size()));
    return got > 0 ? std::string_view(buffer_.data(), static_cast<std::size_t>(got))
                   : std::string_view();
  }

 private:
  IHostStream& source_;
  std::string buffer_;
};

}  // namespace samples
