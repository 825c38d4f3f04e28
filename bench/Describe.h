#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

#include "host/Strings.h"

namespace conduit::bench {

// An answer that may carry a text: what a query wrote (or handed back) and whether it found it.
template <class Text>
struct Found {
  bool found;
  const Text* text;
};

// Answers as UTF-8 lines, so that every side's answers compare as equal strings.
inline std::string Describe(const std::string& text) { return text; }
inline std::string Describe(const std::u16string& text) {
  return WideString(text.data(), static_cast<int32>(text.size())).ToUTF8();
}
inline std::string Describe(const UnicodeSavvyString& text) { return text.ToUTF8(); }

template <class Number, std::enable_if_t<std::is_arithmetic_v<Number>, int> = 0>
std::string Describe(Number number) {
  return std::to_string(static_cast<std::int64_t>(number));
}

// Names of the objects that a side's answers and calls mention, so that two sides, each with
// objects of its own, compare by name; a side names its objects while its answers are collected.
inline std::map<const void*, std::string>& ObjectNames() {
  static std::map<const void*, std::string> names;
  return names;
}

inline std::string Describe(const void* object) {
  if (!object) return "nil";
  const auto named = ObjectNames().find(object);
  if (named != ObjectNames().end()) return named->second;
  char text[32];
  std::snprintf(text, sizeof text, "%p", object);
  return text;
}

template <class Text>
std::string Describe(const Found<Text>& answer) {
  return answer.found ? "1 " + Describe(*answer.text) : "0";
}

}  // namespace conduit::bench
