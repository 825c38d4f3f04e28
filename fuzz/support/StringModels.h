#pragma once

#include <string>

#include "host/Strings.h"

// Reference models of the host strings' conversions, written from docs/host.md, over plain
// standard strings. They share no code with the host's strings.
namespace fuzz {

// 8-bit text read as UTF-8: every byte that does not start a well-formed sequence gives U+FFFD.
std::u16string DecodeUtf8(const std::string& bytes);
// UTF-16 to UTF-8; an unpaired surrogate gives U+FFFD.
std::string EncodeUtf8(const std::u16string& units);
// The units that stand for one UTF32TextChar, in Append and IndexOf alike.
std::u16string UnitsOf(uint32 codePoint);

struct Number {
  int32 value;
  ConversionError error;
  int32 stop;  // just after the last digit; meaningful when the text is a number
};
// HostString::GetAsNumber: white space, a sign, decimal digits, white space, and nothing else.
Number ReadNumber(const std::u16string& text);

}  // namespace fuzz
