#include "TextEncoding.h"

namespace samples {

const char* NameOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kUtf16LE:
      return "UTF-16LE";
    case Encoding::kUtf16BE:
      return "UTF-16BE";
    case Encoding::kUtf32LE:
      return "UTF-32LE";
    case Encoding::kUtf32BE:
      return "UTF-32BE";
    case Encoding::kLatin1:
      return "ISO-8859-1";
    case Encoding::kWindows1252:
      return "windows-1252";
  }
  return "";
}

std::optional<ByteOrderMark> FindByteOrderMark(std::string_view head) {
  if (head.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
    return ByteOrderMark{Encoding::kUtf32LE, 4};
  if (head.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return ByteOrderMark{Encoding::kUtf32BE, 4};
  if (head.starts_with("\xEF\xBB\xBF")) return ByteOrderMark{Encoding::kUtf8, 3};
  if (head.starts_with("\xFF\xFE")) return ByteOrderMark{Encoding::kUtf16LE, 2};
  if (head.starts_with("\xFE\xFF")) return ByteOrderMark{Encoding::kUtf16BE, 2};
  return std::nullopt;
}

void Decoder::Feed(std::string_view bytes, std::u32string& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (encoding_) {
      case Encoding::kUtf8:
        FeedUtf8(byte, out);
        break;
      case Encoding::kUtf16LE:
      case Encoding::kUtf16BE:
        FeedUtf16(byte, out);
        break;
      case Encoding::kUtf32LE:
      case Encoding::kUtf32BE:
        FeedUtf32(byte, out);
        break;
      case Encoding::kLatin1:
        out.push_back(byte);
        break;
      case Encoding::kWindows1252:
        out.push_back(Windows1252Character(byte));
        break;
    }
  }
}

void Decoder::Finish(std::u32string& out) {
  if (due_ > 0 || firstByte_ >= 0 || highSurrogate_ != 0 || unitBytes_ > 0) EmitIllFormed(out);
  due_ = 0;
  firstByte_ = -1;
  highSurrogate_ = 0;
  unitBytes_ = 0;
}

void Decoder::FeedUtf8(unsigned char byte, std::u32string& out) {
  if (due_ > 0) {
    if (byte >= nextLow_ && byte <= nextHigh_) {
      pending_ = (pending_ << 6) | (byte & 0x3F);
      nextLow_ = 0x80;
      nextHigh_ = 0xBF;
      if (--due_ == 0) out.push_back(pending_);
      return;
    }
    // The sequence so far is one ill-formed part; the byte starts afresh.
    due_ = 0;
    EmitIllFormed(out);
  }
  nextLow_ = 0x80;
  nextHigh_ = 0xBF;
  if (byte < 0x80) {
    out.push_back(byte);
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    pending_ = byte & 0x1F;
    due_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = byte & 0x0F;
    due_ = 2;
    if (byte == 0xE0) nextLow_ = 0xA0;
    if (byte == 0xED) nextHigh_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = byte & 0x07;
    due_ = 3;
    if (byte == 0xF0) nextLow_ = 0x90;
    if (byte == 0xF4) nextHigh_ = 0x8F;
  } else {
    EmitIllFormed(out);
  }
}

void Decoder::FeedUtf16(unsigned char byte, std::u32string& out) {
  if (firstByte_ < 0) {
    firstByte_ = byte;
    return;
  }
  const char32_t unit = encoding_ == Encoding::kUtf16LE
                            ? static_cast<char32_t>(byte << 8 | firstByte_)
                            : static_cast<char32_t>(firstByte_ << 8 | byte);
  firstByte_ = -1;
  if (highSurrogate_ != 0) {
    const char32_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out.push_back(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      return;
    }
    EmitIllFormed(out);
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    EmitIllFormed(out);
  } else {
    out.push_back(unit);
  }
}

void Decoder::FeedUtf32(unsigned char byte, std::u32string& out) {
  unit_ = encoding_ == Encoding::kUtf32LE ? unit_ | static_cast<char32_t>(byte) << (8 * unitBytes_)
                                          : unit_ << 8 | byte;
  if (++unitBytes_ < 4) return;
  const char32_t unit = unit_;
  unit_ = 0;
  unitBytes_ = 0;
  if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) {
    EmitIllFormed(out);
  } else {
    out.push_back(unit);
  }
}

void Decoder::EmitIllFormed(std::u32string& out) {
  illFormed_ = true;
  out.push_back(kReplacementCharacter);
}

bool IsWellFormedUtf8(std::string_view bytes, bool mayBeCut) {
  Decoder decoder(Encoding::kUtf8);
  std::u32string ignored;
  for (std::size_t start = 0; start < bytes.size(); start += 4096) {
    ignored.clear();
    decoder.Feed(bytes.substr(start, 4096), ignored);
    if (decoder.SawIllFormed()) return false;
  }
  if (!mayBeCut) decoder.Finish(ignored);
  return !decoder.SawIllFormed();
}

char32_t Windows1252Character(unsigned char byte) noexcept {
  // 0x80 to 0x9F; 0 where windows-1252 defines nothing.
  static constexpr char16_t kMarks[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char16_t mark = kMarks[byte - 0x80];
  return mark != 0 ? mark : byte;
}

bool HasWindows1252Marks(std::string_view bytes) noexcept {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F) return true;
  }
  return false;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(Windows1252Character(static_cast<unsigned char>(c)), text);
  return text;
}

std::size_t Utf16Length(std::string_view utf8) noexcept {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // each lead byte starts a character
    if (byte >= 0xF0) ++units;           // four-byte forms need a surrogate pair
  }
  return units;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | codePoint >> 6);
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | codePoint >> 12);
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace samples
