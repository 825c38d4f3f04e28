#pragma once

#include <algorithm>
#include <string>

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

}  // namespace samples
