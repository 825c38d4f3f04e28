#include "Text.h"

#include <cstdio>

namespace fuzz {

std::string Hex(uint32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

std::string Show(const std::u16string& units) {
  std::string out = "\"";
  for (const char16_t unit : units) {
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace fuzz
