/*
 * Tests the decoder that turns bytes of a given encoding into code points, with a replacement
 * character where they are ill-formed, and the helpers that validate UTF-8, find a byte-order mark
 * and measure UTF-16 length. One table of cases runs twice, fed whole and then byte by byte, so
 * the decoder must carry an unfinished sequence from one Feed to the next. Finish ends the input
 * and turns a sequence still open into a replacement.
 */
#include "TextEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using samples::Decoder;
using samples::Encoding;
constexpr char32_t kBad = samples::kReplacementCharacter;

struct DecodingCase {
  const char* name;
  Encoding encoding;
  std::string bytes;
  std::u32string characters;
};

std::u32string DecodeAtOnce(const DecodingCase& c) {
  Decoder decoder(c.encoding);
  std::u32string out;
  decoder.Feed(c.bytes, out);
  decoder.Finish(out);
  return out;
}

class Decoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(Decoding, GivesTheCharactersWithOneReplacementPerIllFormedPart) {
  EXPECT_EQ(DecodeAtOnce(GetParam()), GetParam().characters);
}

TEST_P(Decoding, GivesTheSameWhenEverySequenceIsCutBetweenChunks) {
  Decoder decoder(GetParam().encoding);
  std::u32string out;
  for (const char byte : GetParam().bytes) decoder.Feed(std::string(1, byte), out);
  decoder.Finish(out);
  EXPECT_EQ(out, GetParam().characters);
  // Derived from the expected characters, which works as long as no row's bytes validly encode the
  // replacement character itself.
  const bool illFormed = GetParam().characters.find(kBad) != std::u32string::npos;
  EXPECT_EQ(decoder.SawIllFormed(), illFormed);
}

// A sequence that began validly and is cut off gives one replacement: E2 82 before A gives one,
// and A is kept. Where the second byte already breaks the rules, each byte gets its own: ED A0 80
// would be a surrogate and gives three, F4 90 80 80 lies past U+10FFFF and gives four. The UTF-16
// pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600. In windows-1252 the unassigned 0x81
// comes out as U+0081.
INSTANTIATE_TEST_SUITE_P(
    Encodings, Decoding,
    ::testing::Values(
        DecodingCase{"Ascii", Encoding::kUtf8, "abc", U"abc"},
        DecodingCase{"TwoToFourBytes", Encoding::kUtf8, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                     U"\u00E9\u20AC\U0001F600"},
        DecodingCase{
            "Overlong", Encoding::kUtf8, "\xC0\xAF\xE0\x80\x80", {kBad, kBad, kBad, kBad, kBad}},
        DecodingCase{"Surrogate", Encoding::kUtf8, "\xED\xA0\x80", {kBad, kBad, kBad}},
        DecodingCase{
            "PastTheLastCodePoint", Encoding::kUtf8, "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        DecodingCase{"CutShortByAnotherCharacter",
                     Encoding::kUtf8,
                     "\xE2\x82"
                     "A",
                     {kBad, U'A'}},
        DecodingCase{"CutShortByTheEnd", Encoding::kUtf8, "a\xF0\x9F\x98", {U'a', kBad}},
        DecodingCase{"StrayContinuation", Encoding::kUtf8, "\x80z", {kBad, U'z'}},
        DecodingCase{"Utf16LEWithPair", Encoding::kUtf16LE, std::string("A\0\x3D\xD8\x00\xDE", 6),
                     U"A\U0001F600"},
        DecodingCase{"Utf16BEWithPair", Encoding::kUtf16BE, std::string("\0A\xD8\x3D\xDE\x00", 6),
                     U"A\U0001F600"},
        DecodingCase{"Utf16LoneLow",
                     Encoding::kUtf16LE,
                     std::string("\x00\xDC"
                                 "b\0",
                                 4),
                     {kBad, U'b'}},
        DecodingCase{"Utf16HighWithoutLow",
                     Encoding::kUtf16LE,
                     std::string("\x3D\xD8"
                                 "b\0",
                                 4),
                     {kBad, U'b'}},
        DecodingCase{
            "Utf16OddByteAtTheEnd", Encoding::kUtf16BE, std::string("\0A\0", 3), {U'A', kBad}},
        DecodingCase{"Utf32LE", Encoding::kUtf32LE, std::string("A\0\0\0\x00\xF6\x01\0", 8),
                     U"A\U0001F600"},
        DecodingCase{"Utf32BE", Encoding::kUtf32BE, std::string("\0\0\0A\0\x01\xF6\x00", 8),
                     U"A\U0001F600"},
        DecodingCase{"Utf32PastTheLastCodePointAndSurrogate",
                     Encoding::kUtf32LE,
                     std::string("\0\0\x11\0\0\xD8\0\0", 8),
                     {kBad, kBad}},
        DecodingCase{
            "Utf32CutByTheEnd", Encoding::kUtf32BE, std::string("\0\0\0A\0\0", 6), {U'A', kBad}},
        DecodingCase{"Latin1", Encoding::kLatin1, "caf\xE9\xFF", U"caf\u00E9\u00FF"},
        DecodingCase{"Windows1252", Encoding::kWindows1252, "\x93hi\x94 \x80\x81\xE9",
                     U"\u201Chi\u201D \u20AC\u0081\u00E9"}),
    [](const auto& info) { return std::string(info.param.name); });

// With true the text is a head, whose last sequence may go on past it, so E2 82 passes. That
// excuses the last E9 of the third text but not the first, which the t cuts short.
TEST(WellFormedUtf8, TakesASequenceCutByTheEndOnlyFromAHead) {
  EXPECT_TRUE(samples::IsWellFormedUtf8("ok \xE2\x82", true));
  EXPECT_FALSE(samples::IsWellFormedUtf8("ok \xE2\x82", false));
  EXPECT_FALSE(samples::IsWellFormedUtf8("\xE9t\xE9", true));
}

TEST(ByteOrderMark, NamesItsEncodingAndLength) {
  EXPECT_EQ(samples::FindByteOrderMark("\xEF\xBB\xBFx")->length, 3u);
  EXPECT_EQ(samples::FindByteOrderMark("\xFF\xFEx")->encoding, Encoding::kUtf16LE);
  EXPECT_EQ(samples::FindByteOrderMark("\xFE\xFFx")->encoding, Encoding::kUtf16BE);
  // Two bytes of the three-byte UTF-8 mark are no mark, and the result is empty.
  EXPECT_FALSE(samples::FindByteOrderMark("\xEF\xBB"));
  // UTF-32's marks before UTF-16's: FF FE 00 00 is UTF-32LE.
  const auto utf32le = samples::FindByteOrderMark(std::string("\xFF\xFE\0\0x\0\0\0", 8));
  EXPECT_EQ(utf32le->encoding, Encoding::kUtf32LE);
  EXPECT_EQ(utf32le->length, 4u);
  EXPECT_EQ(samples::FindByteOrderMark(std::string("\0\0\xFE\xFF", 4))->encoding,
            Encoding::kUtf32BE);
  // FF FE 78 00 differs from the UTF-32LE mark in its third byte, so it stays UTF-16LE.
  EXPECT_EQ(samples::FindByteOrderMark(std::string("\xFF\xFEx\0", 4))->encoding,
            Encoding::kUtf16LE);
}

// One unit each for the one-, two- and three-byte characters and two for the four-byte one: 1 + 1
// + 1 + 2 = 5 from 10 bytes.
TEST(Utf16Length, CountsAPairForCharactersPastTheBasicPlane) {
  EXPECT_EQ(samples::Utf16Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 5u);
}

}  // namespace
