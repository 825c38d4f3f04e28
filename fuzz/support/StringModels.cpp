/*
 * Computes what the host strings should give, using only standard strings. Encode is the base of
 * both UTF-8 directions: EncodeUtf8 calls it for each code point, and DecodeUtf8 accepts a
 * sequence only if encoding its value gives the same bytes back. ReadNumber stands apart and
 * parses in 64 bits before it narrows to int32.
 */
#include "StringModels.h"

#include <cstdint>
#include <limits>

namespace fuzz {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsScalarValue(uint32 codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The shortest encoding of a scalar value: the only well-formed one.
std::string Encode(uint32 codePoint) {
  std::string out;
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
  return out;
}

void AppendScalar(std::u16string& out, uint32 codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  }
}

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

}  // namespace

std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // A sequence of n bytes is well formed exactly when it is the encoding of its own value.
    bool decoded = false;
    // Tries lengths 1 to 4 and never reads past the end, so a sequence cut short is simply not
    // decoded.
    for (std::size_t n = 1; n <= 4 && i + n <= bytes.size() && !decoded; ++n) {
      // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
      // Marker bits are dropped unchecked here and tested by the comparison with Encode, which
      // also rejects overlong forms: C0 80 gives 0, whose encoding is one byte.
      uint32 codePoint = static_cast<unsigned char>(bytes[i]) & (n == 1 ? 0xFF : 0x7F >> n);
      for (std::size_t k = 1; k < n; ++k)
        codePoint = codePoint << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      if (IsScalarValue(codePoint) && Encode(codePoint) == bytes.substr(i, n)) {
        AppendScalar(out, codePoint);
        i += n;
        decoded = true;
      }
    }
    if (!decoded) {
      out += kReplacement;
      // Only one byte is skipped, so the truncated sequence E2 82 gives two replacements.
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(const std::u16string& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out += Encode(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      // The low surrogate was used up with the high one.
      ++i;
    } else {
      out += Encode(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }
  return out;
}

std::u16string UnitsOf(uint32 codePoint) {
  std::u16string out;
  // A surrogate code point stands for its lone unit; beyond U+10FFFF there is no character.
  if (codePoint <= 0xFFFF)
    out += static_cast<char16_t>(codePoint);
  else if (codePoint <= 0x10FFFF)
    AppendScalar(out, codePoint);
  else
    out += kReplacement;
  return out;
}

Number ReadNumber(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  // Takes at most one sign, so in "+-5" no digit follows it and the text is not a number.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  const std::size_t firstDigit = i;
  // Saturates well beyond the int32 range, so that the range test below sees every overflow.
  std::int64_t magnitude = 0;
  // Past 2^40 the magnitude stops growing, but i still moves on, so stop is right for any number
  // of digits.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    magnitude = magnitude > (std::int64_t{1} << 40) ? magnitude : magnitude * 10 + (text[i] - u'0');
  const std::size_t end = i;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // Rejects text without digits, such as "-", and anything left after the trailing space, as in
  // "12 x".
  if (end == firstDigit || i != text.size())
    return {0, ConversionError::kNotANumber, static_cast<int32>(end)};

  // The sign is applied in 64 bits, so "-2147483648" fits exactly while "2147483648" is clamped to
  // the maximum and reported as out of range.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32>::max())
    return {std::numeric_limits<int32>::max(), ConversionError::kOutOfRange,
            static_cast<int32>(end)};
  if (value < std::numeric_limits<int32>::min())
    return {std::numeric_limits<int32>::min(), ConversionError::kOutOfRange,
            static_cast<int32>(end)};
  return {static_cast<int32>(value), ConversionError::kNone, static_cast<int32>(end)};
}

}  // namespace fuzz
