#pragma once

#include <string>

#include "host/Allocator.h"
#include "host/Platform.h"
#include "host/Types.h"

class HostString;

// One character as a Unicode code point.
class UTF32TextChar {
 public:
  constexpr explicit UTF32TextChar(uint32 codePoint) noexcept : codePoint_(codePoint) {}
  constexpr uint32 GetValue() const noexcept { return codePoint_; }

 private:
  uint32 codePoint_;
};

// Why GetAsNumber could not give the text's value.
enum class ConversionError : int32 {
  kNone = 0,
  kNotANumber = 1,  // the result is 0
  kOutOfRange = 2,  // the result is the nearest int32
};

// UTF-16 text on the host's allocator. Every operation that needs memory throws std::bad_alloc
// when the host has none, and leaves the string as it was.
class HOST_API UnicodeSavvyString : public host::HostAllocated {
 public:
  int32 Length() const noexcept { return length_; }
  bool IsEmpty() const noexcept { return length_ == 0; }
  const char16_t* Data() const noexcept { return units_ ? units_ : u""; }

  // Replaces the whole content with a copy of `other`'s.
  void CopyFrom(const UnicodeSavvyString& other);
  void Append(const UnicodeSavvyString& other);
  // A value beyond U+10FFFF is no character and appends U+FFFD, as in every operation.
  void Append(UTF32TextChar character);

  // For the host application's output; invalid UTF-16 comes out as U+FFFD.
  std::string ToUTF8() const;

 protected:
  UnicodeSavvyString() noexcept = default;
  UnicodeSavvyString(const char16_t* units, int32 length);
  UnicodeSavvyString(const UnicodeSavvyString& other);
  UnicodeSavvyString(UnicodeSavvyString&& other) noexcept;
  UnicodeSavvyString& operator=(UnicodeSavvyString&& other) noexcept;
  ~UnicodeSavvyString();

  void AssignUTF8(const char* text, int32 length);
  int32 CompareUnits(const UnicodeSavvyString& other) const noexcept;

 private:
  void Reserve(int32 capacity);
  void AppendUnits(const char16_t* units, int32 count);

  char16_t* units_ = nullptr;
  int32 length_ = 0;
  int32 capacity_ = 0;
};

// The attribute list's string.
class HOST_API WideString : public UnicodeSavvyString {
 public:
  WideString() noexcept = default;
  WideString(const WideString& other) = default;
  WideString(WideString&& other) noexcept = default;
  explicit WideString(const HostString& text);
  // 8-bit text is UTF-8; a length of -1 takes everything up to the terminating NUL.
  explicit WideString(const char* text, int32 length = -1);
  explicit WideString(const char16_t* units, int32 length = -1);
  ~WideString() = default;

  WideString& operator=(const WideString& other) {
    CopyFrom(other);
    return *this;
  }
  WideString& operator=(WideString&& other) noexcept = default;

  // Orders by UTF-16 code units, case-sensitive: below, equal to or above 0.
  int32 compare(const WideString& other) const noexcept { return CompareUnits(other); }
  bool16 operator==(const WideString& other) const noexcept { return CompareUnits(other) == 0; }

  // Position of the first occurrence at or after `start`, or -1. A value beyond U+10FFFF looks
  // for U+FFFD.
  int32 IndexOf(UTF32TextChar character, int32 start) const noexcept;

  // A new string that the caller owns and deletes; a count of 0x7FFFFFFF takes the rest. Start
  // and count are clipped to the string.
  WideString* Substring(int32 start, int32 count) const;
};

// The host's general string: option names and values, registry names.
class HOST_API HostString : public UnicodeSavvyString {
 public:
  HostString() noexcept = default;
  HostString(const HostString& other) = default;
  HostString(HostString&& other) noexcept = default;
  explicit HostString(const WideString& text);
  // UTF-8 text up to the terminating NUL.
  HostString(const char* text);
  ~HostString() = default;

  HostString& operator=(const HostString& other) {
    CopyFrom(other);
    return *this;
  }
  HostString& operator=(HostString&& other) noexcept = default;

  bool16 operator<(const HostString& other) const noexcept { return CompareUnits(other) < 0; }
  bool16 operator==(const HostString& other) const noexcept { return CompareUnits(other) == 0; }

  // The text as a decimal int32: optional white space, an optional sign, digits, optional white
  // space, and nothing else. A text that is not such a number gives 0 and kNotANumber; a number
  // beyond int32 gives INT32_MAX or INT32_MIN and kOutOfRange. `stop`, when given, receives the
  // position just after the last digit read.
  int32 GetAsNumber(ConversionError* error, int32* stop) const noexcept;
};

// Strict weak orderings for the maps of plug-ins.
struct HostStringLess {
  bool operator()(const HostString& a, const HostString& b) const noexcept { return a < b; }
};
struct WideStringLess {
  bool operator()(const WideString& a, const WideString& b) const noexcept {
    return a.compare(b) < 0;
  }
};
