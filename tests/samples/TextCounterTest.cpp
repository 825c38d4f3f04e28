/*
 * Feeds the same texts to the counter in pieces of several sizes and compares the counts and the
 * detected encoding with fixed figures. A late byte can still change the encoding, so the counts
 * are read from Finish after the last Feed. A second group of tests asks whether the head of a
 * file is text at all, and where the NUL is that rules it out.
 */
#include "TextCounter.h"

#include <gtest/gtest.h>

#include "TextKind.h"

namespace {

using samples::Encoding;

struct CountingCase {
  const char* name;
  std::string bytes;
  // Rows fill these by position, and as they share a type, two swapped figures would still
  // compile.
  std::int64_t lines, words, characters;
  Encoding encoding;
};

samples::TextCounts CountInChunksOf(const std::string& bytes, std::size_t chunk) {
  samples::TextCounter counter;
  // substr shortens the last piece to what is left; for empty bytes the loop never runs and Finish
  // alone gives the counts.
  for (std::size_t at = 0; at < bytes.size(); at += chunk) counter.Feed(bytes.substr(at, chunk));
  return counter.Finish();
}

class Counting : public ::testing::TestWithParam<CountingCase> {};

// Every chunking must give the same: one byte at a time cuts every character, every CR LF and
// the byte-order mark.
TEST_P(Counting, CountsCharactersOfTheDetectedEncodingInAnyChunking) {
  const CountingCase& c = GetParam();
  // The first size takes the text whole. Pieces of two cut UTF-32 units in half, and in
  // CrLfIsOneLineEnd they split the first CR LF but not the second.
  for (const std::size_t chunk : {c.bytes.size() + 1, std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    const samples::TextCounts counts = CountInChunksOf(c.bytes, chunk);
    EXPECT_EQ(counts.lines, c.lines);
    EXPECT_EQ(counts.words, c.words);
    EXPECT_EQ(counts.characters, c.characters);
    // Bytes include the mark that characters leave out: Utf8MarkIsNoCharacter has 5 bytes and 2
    // characters.
    EXPECT_EQ(counts.bytes, static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(counts.encoding, c.encoding);
  }
}

// Line ends count as characters, and a last line without one still counts: "one two", LF and
// "three" give 7 + 1 + 5 = 13 characters in 2 lines. A no-break space parts words, so
// Utf8CharactersNotBytes has 2. Latin1DecidedByTheLastByte is ASCII for 25 bytes, and the 26th
// alone turns it from UTF-8 to Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Texts, Counting,
    ::testing::Values(
        CountingCase{"Empty", "", 0, 0, 0, Encoding::kUtf8},
        CountingCase{"LastLineWithoutEnd", "one two\nthree", 2, 3, 13, Encoding::kUtf8},
        CountingCase{"CrLfIsOneLineEnd", "a\r\nb\r\n", 2, 2, 6, Encoding::kUtf8},
        CountingCase{"LoneCrEndsALine", "a\rb\r", 2, 2, 4, Encoding::kUtf8},
        CountingCase{"EmptyLinesCount", "a\n\n\nb", 4, 2, 5, Encoding::kUtf8},
        CountingCase{"Utf8CharactersNotBytes",
                     "Gr\xC3\xBC\xC3\x9F"
                     "e\xC2\xA0"
                     "dich\n",
                     1, 2, 11, Encoding::kUtf8},
        CountingCase{"Utf8MarkIsNoCharacter", "\xEF\xBB\xBFhi", 1, 1, 2, Encoding::kUtf8},
        CountingCase{"Utf16LE",
                     std::string("\xFF\xFE"
                                 "a\0 \0b\0\n\0",
                                 10),
                     1, 2, 4, Encoding::kUtf16LE},
        CountingCase{"Utf16BEWithIdeographicSpace", std::string("\xFE\xFF\0x\x30\x00\0y", 8), 1, 2,
                     3, Encoding::kUtf16BE},
        CountingCase{"Utf32LEIsNotReadAsUtf16",
                     std::string("\xFF\xFE\0\0a\0\0\0 \0\0\0b\0\0\0\n\0\0\0", 20), 1, 2, 4,
                     Encoding::kUtf32LE},
        CountingCase{"Utf32BE", std::string("\0\0\xFE\xFF\0\0\0x", 8), 1, 1, 1, Encoding::kUtf32BE},
        CountingCase{"Latin1", "caf\xE9 au lait\n", 1, 3, 13, Encoding::kLatin1},
        // 0x85 is an ellipsis in windows-1252, no line end or space as ISO-8859-1's NEL.
        CountingCase{"Windows1252",
                     "\x93"
                     "Caf\xE9\x94 \x96 5 \x80\x85\n",
                     1, 4, 14, Encoding::kWindows1252},
        CountingCase{"Latin1DecidedByTheLastByte", "plain ascii until the end\xFF", 1, 5, 26,
                     Encoding::kLatin1},
        CountingCase{"CutMarkIsLatin1", "\xEF\xBB", 1, 1, 2, Encoding::kLatin1}),
    [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
  const char* name;
  std::string head;
  bool text;
};

class TextKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(TextKind, TakesTextAndLeavesBinary) {
  EXPECT_EQ(samples::LooksLikeText(GetParam().head), GetParam().text);
}

// A NUL passes behind a UTF-16 or UTF-32 mark, but after a UTF-8 mark it still means binary.
INSTANTIATE_TEST_SUITE_P(
    Heads, TextKind,
    ::testing::Values(KindCase{"Empty", "", true}, KindCase{"Latin1", "caf\xE9", true},
                      KindCase{"Png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
                      KindCase{"Utf16WithMark", std::string("\xFF\xFEh\0i\0", 6), true},
                      KindCase{"Utf32WithMark", std::string("\0\0\xFE\xFF\0\0\0h", 8), true},
                      KindCase{"Utf8MarkThenNul",
                               std::string("\xEF\xBB\xBF"
                                           "a\0",
                                           5),
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// The position counts from 0, so the third byte of the first text is byte 2; for text the reason
// is empty.
TEST(TextKind, SaysWhereTheNulIs) {
  EXPECT_EQ(samples::WhyNotText(std::string("ab\0", 3)),
            "it looks binary: byte 2 is NUL, and no UTF-16 or UTF-32 byte-order mark starts it");
  EXPECT_EQ(samples::WhyNotText("text"), "");
}

}  // namespace
