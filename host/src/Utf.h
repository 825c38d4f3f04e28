#pragma once

#include <cstddef>
#include <string>

#include "host/Types.h"

namespace host {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// Calls sink(char16_t) for every UTF-16 unit of the UTF-8 text. Each byte that does not start a
// well-formed sequence gives U+FFFD.
template <class Sink>
void DecodeUTF8(const char* text, std::size_t length, Sink&& sink) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    const uint32 lead = bytes[i];
    const int trailing = lead < 0x80   ? 0
                         : lead < 0xC2 ? -1
                         : lead < 0xE0 ? 1
                         : lead < 0xF0 ? 2
                         : lead < 0xF5 ? 3
                                       : -1;
    bool wellFormed = trailing >= 0 && length - i > static_cast<std::size_t>(trailing);
    uint32 codePoint = trailing > 0 ? lead & (0x3Fu >> trailing) : lead;
    for (int k = 1; wellFormed && k <= trailing; ++k) {
      const uint32 unit = bytes[i + k];
      wellFormed = (unit & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (unit & 0x3F);
    }
    if (wellFormed) {
      static constexpr uint32 kSmallest[] = {0, 0x80, 0x800, 0x10000};
      wellFormed = codePoint >= kSmallest[trailing] && codePoint <= 0x10FFFF &&
                   (codePoint < 0xD800 || codePoint > 0xDFFF);
    }
    if (!wellFormed) {
      sink(kReplacementCharacter);
      ++i;
    } else if (codePoint >= 0x10000) {
      sink(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
      sink(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
      i += trailing + 1;
    } else {
      sink(static_cast<char16_t>(codePoint));
      i += trailing + 1;
    }
  }
}

// UTF-16 to UTF-8; an unpaired surrogate gives U+FFFD.
std::string EncodeUTF8(const char16_t* units, int32 length);

}  // namespace host
