/*
 * Table bytes that start with a UTF-16 or UTF-32 mark must come out as UTF-8 without it, and other
 * bytes must pass through unchanged, both in one call and through a decoder fed in pieces.
 */
#include "TableText.h"

#include <gtest/gtest.h>

namespace {

struct TableTextCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class TableTextDecoding : public ::testing::TestWithParam<TableTextCase> {};

// One byte at a time cuts the mark and every character between chunks.
TEST_P(TableTextDecoding, GivesUtf8InAnyChunking) {
  const TableTextCase& c = GetParam();
  EXPECT_EQ(samples::TableTextOf(c.bytes), c.text);
  samples::TableText text;
  std::string out;
  // Each call appends to out, so the comparison waits for Finish, which may still add bytes held
  // back.
  for (const char byte : c.bytes) text.Feed(std::string_view(&byte, 1), out);
  text.Finish(out);
  EXPECT_EQ(out, c.text);
}

// Rows with NULs give their length, since a literal alone would end at the first NUL. Utf16LE's 10
// bytes are the mark and four units, of which E9 00 becomes C3 A9.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableTextDecoding,
    ::testing::Values(TableTextCase{"Utf16LE",
                                    std::string("\xFF\xFE"
                                                "a\0,\0\xE9\0\n\0",
                                                10),
                                    "a,\xC3\xA9\n"},
                      TableTextCase{"Utf16BE", std::string("\xFE\xFF\0a\0;\0b", 8), "a;b"},
                      TableTextCase{"Utf32LE", std::string("\xFF\xFE\0\0a\0\0\0,\0\0\0", 12), "a,"},
                      TableTextCase{"Utf8MarkIsLeftForTheReader",
                                    "\xEF\xBB\xBF"
                                    "a,b",
                                    "\xEF\xBB\xBF"
                                    "a,b"},
                      TableTextCase{"BytesAsTheyAre", "caf\xE9,x", "caf\xE9,x"},
                      TableTextCase{"Short", "ab", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
