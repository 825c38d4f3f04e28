#include "host/Strings.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "Utf.h"

namespace host {

std::string EncodeUTF8(const char16_t* units, int32 length) {
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (int32 i = 0; i < length; ++i) {
    uint32 codePoint = units[i];
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
      out += static_cast<char>(0xC0 | (codePoint >> 6));
      out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      out += static_cast<char>(0xE0 | (codePoint >> 12));
      out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (codePoint >> 18));
      out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
  }
  return out;
}

}  // namespace host

namespace {

int32 LengthOf(const char16_t* units) {
  int32 length = 0;
  while (units[length] != 0) ++length;
  return length;
}

// No character lies beyond U+10FFFF: such a value stands for U+FFFD in every operation, so that
// what Append writes is what IndexOf finds.
uint32 CharacterOf(UTF32TextChar character) {
  const uint32 codePoint = character.GetValue();
  return codePoint > 0x10FFFF ? host::kReplacementCharacter : codePoint;
}

bool IsSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' ||
         unit == u'\v';
}

}  // namespace

UnicodeSavvyString::UnicodeSavvyString(const char16_t* units, int32 length) {
  AppendUnits(units, length);
}

UnicodeSavvyString::UnicodeSavvyString(const UnicodeSavvyString& other) {
  AppendUnits(other.Data(), other.length_);
}

UnicodeSavvyString::UnicodeSavvyString(UnicodeSavvyString&& other) noexcept
    : units_(std::exchange(other.units_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

UnicodeSavvyString& UnicodeSavvyString::operator=(UnicodeSavvyString&& other) noexcept {
  std::swap(units_, other.units_);
  std::swap(length_, other.length_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

UnicodeSavvyString::~UnicodeSavvyString() {
  host::HostDelete(units_, static_cast<std::size_t>(capacity_) * sizeof(char16_t));
}

void UnicodeSavvyString::CopyFrom(const UnicodeSavvyString& other) {
  if (this == &other) return;
  if (other.length_ <= capacity_) {
    if (other.length_ > 0) std::memcpy(units_, other.units_, other.length_ * sizeof(char16_t));
    length_ = other.length_;
    return;
  }
  UnicodeSavvyString copy(other);
  *this = std::move(copy);
}

void UnicodeSavvyString::Append(const UnicodeSavvyString& other) {
  AppendUnits(other.Data(), other.length_);
}

void UnicodeSavvyString::Append(UTF32TextChar character) {
  const uint32 codePoint = CharacterOf(character);
  if (codePoint >= 0x10000) {
    const char16_t pair[] = {static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)),
                             static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF))};
    AppendUnits(pair, 2);
  } else {
    const char16_t unit = static_cast<char16_t>(codePoint);
    AppendUnits(&unit, 1);
  }
}

std::string UnicodeSavvyString::ToUTF8() const { return host::EncodeUTF8(Data(), length_); }

void UnicodeSavvyString::AssignUTF8(const char* text, int32 length) {
  const std::size_t byteCount = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  if (byteCount > static_cast<std::size_t>(std::numeric_limits<int32>::max()))
    throw std::bad_alloc();
  // UTF-8 never needs more UTF-16 units than it has bytes.
  UnicodeSavvyString decoded;
  decoded.Reserve(static_cast<int32>(byteCount));
  host::DecodeUTF8(text, byteCount,
                   [&decoded](char16_t unit) { decoded.units_[decoded.length_++] = unit; });
  *this = std::move(decoded);
}

int32 UnicodeSavvyString::CompareUnits(const UnicodeSavvyString& other) const noexcept {
  const int32 common = length_ < other.length_ ? length_ : other.length_;
  for (int32 i = 0; i < common; ++i) {
    if (units_[i] != other.units_[i]) return units_[i] < other.units_[i] ? -1 : 1;
  }
  return length_ == other.length_ ? 0 : length_ < other.length_ ? -1 : 1;
}

void UnicodeSavvyString::Reserve(int32 capacity) {
  if (capacity <= capacity_) return;
  auto* units =
      static_cast<char16_t*>(host::HostNew(static_cast<std::size_t>(capacity) * sizeof(char16_t)));
  if (!units) throw std::bad_alloc();
  if (length_ > 0) std::memcpy(units, units_, length_ * sizeof(char16_t));
  host::HostDelete(units_, static_cast<std::size_t>(capacity_) * sizeof(char16_t));
  units_ = units;
  capacity_ = capacity;
}

void UnicodeSavvyString::AppendUnits(const char16_t* units, int32 count) {
  if (count <= 0) return;
  if (count > std::numeric_limits<int32>::max() - length_) throw std::bad_alloc();
  const int32 needed = length_ + count;
  if (needed <= capacity_) {
    std::memmove(units_ + length_, units, count * sizeof(char16_t));
    length_ = needed;
    return;
  }
  const int32 grown = capacity_ > std::numeric_limits<int32>::max() / 2 ? needed : capacity_ * 2;
  UnicodeSavvyString longer;
  longer.Reserve(grown > needed ? grown : needed);
  // Both parts are copied before the old buffer goes: `units` may lie inside it.
  if (length_ > 0) std::memcpy(longer.units_, units_, length_ * sizeof(char16_t));
  std::memcpy(longer.units_ + length_, units, count * sizeof(char16_t));
  longer.length_ = needed;
  *this = std::move(longer);
}

WideString::WideString(const HostString& text) : UnicodeSavvyString(text.Data(), text.Length()) {}

WideString::WideString(const char* text, int32 length) { AssignUTF8(text, length); }

WideString::WideString(const char16_t* units, int32 length)
    : UnicodeSavvyString(units, length < 0 ? LengthOf(units) : length) {}

int32 WideString::IndexOf(UTF32TextChar character, int32 start) const noexcept {
  const uint32 codePoint = CharacterOf(character);
  const char16_t* units = Data();
  for (int32 i = start < 0 ? 0 : start; i < Length(); ++i) {
    if (codePoint < 0x10000) {
      if (units[i] == codePoint) return i;
    } else if (i + 1 < Length() && units[i] == 0xD800 + ((codePoint - 0x10000) >> 10) &&
               units[i + 1] == 0xDC00 + ((codePoint - 0x10000) & 0x3FF)) {
      return i;
    }
  }
  return -1;
}

WideString* WideString::Substring(int32 start, int32 count) const {
  const int32 from = start < 0 ? 0 : start > Length() ? Length() : start;
  const int32 available = Length() - from;
  const int32 taken = count < 0 ? 0 : count > available ? available : count;
  auto* part = new WideString(Data() + from, taken);
  if (!part) throw std::bad_alloc();
  return part;
}

HostString::HostString(const WideString& text) : UnicodeSavvyString(text.Data(), text.Length()) {}

HostString::HostString(const char* text) { AssignUTF8(text, -1); }

int32 HostString::GetAsNumber(ConversionError* error, int32* stop) const noexcept {
  const char16_t* units = Data();
  const int32 length = Length();
  int32 i = 0;
  while (i < length && IsSpace(units[i])) ++i;
  const bool negative = i < length && units[i] == u'-';
  if (i < length && (units[i] == u'-' || units[i] == u'+')) ++i;
  const int32 firstDigit = i;
  // Accumulated as a negative number, whose range is the larger one.
  int64 value = 0;
  bool outOfRange = false;
  for (; i < length && units[i] >= u'0' && units[i] <= u'9'; ++i) {
    value = value * 10 - (units[i] - u'0');
    if (value < std::numeric_limits<int32>::min()) {
      outOfRange = true;
      value = std::numeric_limits<int32>::min();
    }
  }
  const int32 end = i;
  while (i < length && IsSpace(units[i])) ++i;
  if (stop) *stop = end;

  ConversionError result = ConversionError::kNone;
  int32 number = 0;
  if (end == firstDigit || i != length) {
    result = ConversionError::kNotANumber;
  } else if (negative) {
    number = static_cast<int32>(value);
    if (outOfRange) result = ConversionError::kOutOfRange;
  } else if (outOfRange || -value > std::numeric_limits<int32>::max()) {
    number = std::numeric_limits<int32>::max();
    result = ConversionError::kOutOfRange;
  } else {
    number = static_cast<int32>(-value);
  }
  if (error) *error = result;
  return number;
}
