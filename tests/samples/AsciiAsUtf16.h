#pragma once

#include <string>

// ASCII text as the bytes of UTF-16, little- or big-endian, for sources in those encodings.
inline std::string Utf16LE(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += {c, '\0'};
  return bytes;
}

inline std::string Utf16BE(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += {'\0', c};
  return bytes;
}
