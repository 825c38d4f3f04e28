#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Byte-order marks, UTF-8 validity and decoding, shared by the samples that read text.
namespace samples {

enum class Encoding { kUtf8, kUtf16LE, kUtf16BE, kUtf32LE, kUtf32BE, kLatin1, kWindows1252 };

// "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "ISO-8859-1", "windows-1252".
const char* NameOf(Encoding encoding);

struct ByteOrderMark {
  Encoding encoding;
  std::size_t length;
};
// The mark at the start of `head`, if there is one. The UTF-32 marks are tested first: FF FE 00 00
// starts UTF-32LE, not UTF-16LE text whose first character is U+0000.
std::optional<ByteOrderMark> FindByteOrderMark(std::string_view head);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Turns bytes of one encoding into code points, chunk by chunk: a sequence cut by the end of a
// chunk is completed by the next. Each ill-formed sequence gives one U+FFFD.
class Decoder {
 public:
  explicit Decoder(Encoding encoding) noexcept : encoding_(encoding) {}

  // Appends the code points that `bytes` complete to `out`.
  void Feed(std::string_view bytes, std::u32string& out);
  // The end of the input: a sequence still open is ill-formed.
  void Finish(std::u32string& out);
  // Whether any sequence so far was ill-formed.
  bool SawIllFormed() const noexcept { return illFormed_; }

 private:
  void FeedUtf8(unsigned char byte, std::u32string& out);
  void FeedUtf16(unsigned char byte, std::u32string& out);
  void FeedUtf32(unsigned char byte, std::u32string& out);
  void EmitIllFormed(std::u32string& out);

  Encoding encoding_;
  bool illFormed_ = false;
  // A UTF-8 sequence in progress: its code point so far, the bytes still due, and the range
  // that its next byte must fall in (which rules out overlong forms, surrogates and values past
  // U+10FFFF).
  char32_t pending_ = 0;
  int due_ = 0;
  unsigned char nextLow_ = 0x80, nextHigh_ = 0xBF;
  // UTF-16: a first byte waiting for its pair, and a high surrogate waiting for its low one.
  int firstByte_ = -1;
  char32_t highSurrogate_ = 0;
  // UTF-32: the bytes of a unit so far.
  char32_t unit_ = 0;
  int unitBytes_ = 0;
};

// Whether `bytes` is well-formed UTF-8. With `mayBeCut`, a sequence that the end of `bytes` cuts
// short counts as well-formed: `bytes` is then the head of a longer text.
bool IsWellFormedUtf8(std::string_view bytes, bool mayBeCut);

// The character that a byte stands for in windows-1252: ISO-8859-1's, except that 0x80 to 0x9F
// are the typographic marks and letters of Windows (0x80 is the euro sign); the five bytes that
// windows-1252 leaves undefined stand for the control characters of their value, as the WHATWG
// encoding standard reads them. Text without those bytes reads the same as ISO-8859-1.
char32_t Windows1252Character(unsigned char byte) noexcept;

// Whether a byte of 0x80 to 0x9F is among `bytes`: in text of one byte a character, those are
// windows-1252's marks (curly quotes, dashes, the euro sign), which ISO-8859-1 has as controls
// that no text holds.
bool HasWindows1252Marks(std::string_view bytes) noexcept;

// Each byte as its windows-1252 character, written in UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// The number of UTF-16 code units that the well-formed UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8) noexcept;

void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace samples
