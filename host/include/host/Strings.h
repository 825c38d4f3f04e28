/// @file
/// The host's strings: UnicodeSavvyString, WideString and HostString, with their orderings.
#pragma once

#include <string>

#include "host/Allocator.h"
#include "host/Platform.h"
#include "host/Types.h"

class HostString;

/// One character as a Unicode code point.
class UTF32TextChar {
 public:
  /// The character `codePoint`.
  constexpr explicit UTF32TextChar(uint32 codePoint) noexcept : codePoint_(codePoint) {}
  /// The code point.
  constexpr uint32 GetValue() const noexcept { return codePoint_; }

 private:
  uint32 codePoint_;
};

/// Why HostString::GetAsNumber could not give the text's value.
enum class ConversionError : int32 {
  kNone = 0,        ///< the text is a number within the int32 range
  kNotANumber = 1,  ///< the text is no number; the result is 0
  kOutOfRange = 2,  ///< the number is beyond int32; the result is the nearest int32
};

/// UTF-16 text on the host's allocator, the base of WideString and HostString.
///
/// Every operation that needs memory throws `std::bad_alloc` when the host has none, and leaves
/// the string as it was. 8-bit text is read as UTF-8; a byte that does not start a well-formed
/// sequence becomes U+FFFD.
class HOST_API UnicodeSavvyString : public host::HostAllocated {
 public:
  /// The number of UTF-16 code units.
  int32 Length() const noexcept { return length_; }
  /// Whether the string has no code unit.
  bool IsEmpty() const noexcept { return length_ == 0; }
  /// The code units, valid until the string changes; never nil, and NUL-terminated.
  const char16_t* Data() const noexcept { return units_ ? units_ : u""; }

  /// Replaces the whole content with a copy of `other`'s.
  void CopyFrom(const UnicodeSavvyString& other);
  /// Appends a copy of `other`'s content; `other` may be this string.
  void Append(const UnicodeSavvyString& other);
  /// Appends one character, as one or two code units. A value beyond U+10FFFF is no character
  /// and appends U+FFFD, as in every operation.
  void Append(UTF32TextChar character);

  /// The text as UTF-8, for the host application's output; invalid UTF-16 comes out as U+FFFD.
  std::string ToUTF8() const;

 protected:
  /// The empty string.
  UnicodeSavvyString() noexcept = default;
  /// A copy of `length` code units.
  UnicodeSavvyString(const char16_t* units, int32 length);
  /// A copy of `other`.
  UnicodeSavvyString(const UnicodeSavvyString& other);
  /// Takes over `other`'s content; `other` is empty afterwards.
  UnicodeSavvyString(UnicodeSavvyString&& other) noexcept;
  /// Takes over `other`'s content; `other` is empty afterwards.
  UnicodeSavvyString& operator=(UnicodeSavvyString&& other) noexcept;
  /// Returns the code units to the host.
  ~UnicodeSavvyString();

  /// Replaces the content with `length` bytes of UTF-8; -1 reads up to the terminating NUL.
  void AssignUTF8(const char* text, int32 length);
  /// Compares code units: below, equal to or above 0.
  int32 CompareUnits(const UnicodeSavvyString& other) const noexcept;

 private:
  void Reserve(int32 capacity);
  void AppendUnits(const char16_t* units, int32 count);

  char16_t* units_ = nullptr;
  int32 length_ = 0;
  int32 capacity_ = 0;
};

/// The attribute list's string.
class HOST_API WideString : public UnicodeSavvyString {
 public:
  /// The empty string.
  WideString() noexcept = default;
  /// A copy of `other`.
  WideString(const WideString& other) = default;
  /// Takes over `other`'s content.
  WideString(WideString&& other) noexcept = default;
  /// A copy of `text`.
  explicit WideString(const HostString& text);
  /// `length` bytes of UTF-8; a length of -1 takes everything up to the terminating NUL.
  explicit WideString(const char* text, int32 length = -1);
  /// `length` code units of UTF-16; -1 takes everything up to the terminating NUL.
  explicit WideString(const char16_t* units, int32 length = -1);
  ~WideString() = default;

  /// Replaces the content with a copy of `other`'s.
  WideString& operator=(const WideString& other) {
    CopyFrom(other);
    return *this;
  }
  /// Takes over `other`'s content.
  WideString& operator=(WideString&& other) noexcept = default;

  /// Orders by UTF-16 code units, case-sensitive, without normalisation: below, equal to or
  /// above 0. The empty string sorts first.
  int32 compare(const WideString& other) const noexcept { return CompareUnits(other); }
  /// Whether both hold the same code units.
  bool16 operator==(const WideString& other) const noexcept { return CompareUnits(other) == 0; }

  /// The position of the first occurrence at or after `start`, or -1 when there is none. A value
  /// beyond U+10FFFF looks for U+FFFD.
  int32 IndexOf(UTF32TextChar character, int32 start) const noexcept;

  /// A new string of `count` code units from `start`, which the caller owns and deletes; a count
  /// of 0x7FFFFFFF takes the rest. Start and count are clipped to the string.
  WideString* Substring(int32 start, int32 count) const;
};

/// The host's general string: option names and values, registry names.
class HOST_API HostString : public UnicodeSavvyString {
 public:
  /// The empty string.
  HostString() noexcept = default;
  /// A copy of `other`.
  HostString(const HostString& other) = default;
  /// Takes over `other`'s content.
  HostString(HostString&& other) noexcept = default;
  /// A copy of `text`.
  explicit HostString(const WideString& text);
  /// UTF-8 text up to the terminating NUL.
  HostString(const char* text);
  ~HostString() = default;

  /// Replaces the content with a copy of `other`'s.
  HostString& operator=(const HostString& other) {
    CopyFrom(other);
    return *this;
  }
  /// Takes over `other`'s content.
  HostString& operator=(HostString&& other) noexcept = default;

  /// Orders by UTF-16 code units, case-sensitive; the empty string sorts first.
  bool16 operator<(const HostString& other) const noexcept { return CompareUnits(other) < 0; }
  /// Whether both hold the same code units.
  bool16 operator==(const HostString& other) const noexcept { return CompareUnits(other) == 0; }

  /// The text as a decimal int32: optional white space, an optional sign, digits, optional white
  /// space, and nothing else. A text that is not such a number (the empty text, `12abc`, `yes`)
  /// gives 0 and kNotANumber; a number beyond int32 gives INT32_MAX or INT32_MIN and
  /// kOutOfRange. `error` and `stop` may be nil; `stop`, when given, receives the position just
  /// after the last digit read.
  int32 GetAsNumber(ConversionError* error, int32* stop) const noexcept;
};

/// The strict weak ordering of HostString for the maps of plug-ins (OptionMap, RegistryMap).
struct HostStringLess {
  /// a < b.
  bool operator()(const HostString& a, const HostString& b) const noexcept { return a < b; }
};
/// The strict weak ordering of WideString for the maps of plug-ins.
struct WideStringLess {
  /// a.compare(b) < 0.
  bool operator()(const WideString& a, const WideString& b) const noexcept {
    return a.compare(b) < 0;
  }
};
