#pragma once

#include <string>

#include "host/Strings.h"

namespace fuzz {

// The string's UTF-16 units, as the models hold text.
inline std::u16string Units(const UnicodeSavvyString& text) {
  return std::u16string(text.Data(), static_cast<std::size_t>(text.Length()));
}

inline WideString Wide(const std::u16string& units) {
  return WideString(units.data(), static_cast<int32>(units.size()));
}

inline HostString Host(const std::u16string& units) { return HostString(Wide(units)); }

// For messages: 0x1F600.
std::string Hex(uint32 value);

// For messages: printable ASCII as it is, every other unit as \uXXXX.
std::string Show(const std::u16string& units);

}  // namespace fuzz
