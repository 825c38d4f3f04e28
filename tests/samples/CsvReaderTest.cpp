/*
 * Feeds short tables to CsvReader and compares the records, the counts and the quoted-field mark
 * with what is expected. Each case runs twice, in one piece and byte by byte, so a state that is
 * lost between two Feed calls shows up as a difference. Finish follows the last Feed, because the
 * last record may have no line end to close it. A separate test covers tables longer than the
 * number of records kept.
 */
#include "CsvReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using samples::CsvRecord;
using ::testing::ElementsAreArray;

struct ReadingCase {
  const char* name;
  char delimiter;
  std::string text;
  // Blank lines add nothing: "a\n\n\r\n\nb\n" gives two records. A line that holds only a pair of
  // quotes does count, as one record with one empty field.
  std::vector<CsvRecord> records;
  // When false, a quote is plain data, so "a,b",c splits at both commas into three fields.
  bool quoting = true;
  // One properly quoted field in the table is enough for true. It stays false when data follows
  // the closing quote, as in "B" followed by a space, or when the quote is never closed, even
  // though the reader took the opening quote as one.
  bool quotedField = false;  // whether a field was quoted as RFC 4180 writes it
};

class CsvReading : public ::testing::TestWithParam<ReadingCase> {};

// One byte at a time cuts every quoted field, every doubled quote, every CR LF and the
// byte-order mark between chunks.
TEST_P(CsvReading, ReadsTheRecordsInAnyChunking) {
  const ReadingCase& c = GetParam();
  // A step one longer than the text gives a single Feed; a step of 1 gives one Feed for each byte.
  for (const std::size_t chunk : {c.text.size() + 1, std::size_t{1}}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    // The limit of 100 is above the record count of these cases, so KeptRecords holds the whole
    // table.
    samples::CsvReader reader(c.delimiter, c.quoting, 100);
    // Each chunk is a temporary that ends with the call, so the reader has to copy what it needs
    // for a later one.
    for (std::size_t at = 0; at < c.text.size(); at += chunk) reader.Feed(c.text.substr(at, chunk));
    reader.Finish();
    EXPECT_THAT(reader.KeptRecords(), ElementsAreArray(c.records));
    EXPECT_EQ(reader.Records(), static_cast<std::int64_t>(c.records.size()));
    // The widest record decides: RaggedRecords has records of 3, 1 and 2 fields and gives 3.
    std::size_t most = 0;
    for (const CsvRecord& record : c.records) most = std::max(most, record.size());
    EXPECT_EQ(reader.MostFields(), most);
    EXPECT_EQ(reader.SawQuotedField(), c.quotedField);
  }
}

// The answers are Python's csv.reader's (3.11, default dialect), blank lines left out.
INSTANTIATE_TEST_SUITE_P(
    AsPythonReads, CsvReading,
    ::testing::Values(
        ReadingCase{"Plain", ',', "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        ReadingCase{"CrLf", ',', "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        ReadingCase{"LastRecordWithoutLineEnd", ',', "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        ReadingCase{
            "QuotedDelimiter", ',', "\"Smith, John\",3\n", {{"Smith, John", "3"}}, true, true},
        ReadingCase{
            "DoubledQuotes", ',', "\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}, true, true},
        ReadingCase{"QuotedLineEnds",
                    ',',
                    "\"two\r\nlines\",x\r\ny,z\r\n",
                    {{"two\r\nlines", "x"}, {"y", "z"}},
                    true,
                    true},
        // After the closing quote, anything but a delimiter or a line end is data: the field is
        // not left open to the end of the table.
        ReadingCase{"SpaceAfterTheClosingQuote",
                    ',',
                    "A,\"B\" ,C\nD,E,F\n",
                    {{"A", "B ", "C"}, {"D", "E", "F"}}},
        ReadingCase{"TextAfterTheClosingQuote", ',', "\"a\"b\"c\",d\n", {{"ab\"c\"", "d"}}},
        ReadingCase{"QuotedPartsApart", ',', "a,\"b\" \"c\",d\n", {{"a", "b \"c\"", "d"}}},
        ReadingCase{"QuoteAfterASpaceIsData", ',', " \"q\",x\n", {{" \"q\"", "x"}}},
        ReadingCase{"CrAfterTheClosingQuote", ',', "a,\"b\"\rc\n", {{"a", "b"}, {"c"}}, true, true},
        ReadingCase{"QuotedEmptyField", ',', "\"\"\n", {{""}}, true, true},
        ReadingCase{"TrailingDelimiterWithoutLineEnd", ',', "a,b,", {{"a", "b", ""}}},
        ReadingCase{"BlankLinesAreNoRecords", ',', "a\n\n\r\n\nb\n", {{"a"}, {"b"}}},
        ReadingCase{"EmptyFields", ',', ",,\n\"\",x\n", {{"", "", ""}, {"", "x"}}, true, true},
        ReadingCase{"SpacesAreKept", ',', " a , b \n", {{" a ", " b "}}},
        ReadingCase{"ByteOrderMarkIsDropped", ',', "\xEF\xBB\xBFid,name\n", {{"id", "name"}}},
        ReadingCase{"QuoteInsideAnUnquotedField", ',', "ab\"c,d\n", {{"ab\"c", "d"}}},
        ReadingCase{"QuoteLeftOpenEndsAtTheEnd", ',', "x,\"open,end\n", {{"x", "open,end\n"}}},
        ReadingCase{"Tabs", '\t', "\ta\t\nb\tc\n", {{"", "a", ""}, {"b", "c"}}},
        ReadingCase{"RaggedRecords", ';', "a;b;c\n1\n2;3\n", {{"a", "b", "c"}, {"1"}, {"2", "3"}}},
        ReadingCase{"TooShortForAMark", ',', "\xEF\xBB", {{"\xEF\xBB"}}},
        ReadingCase{"CutMarkThenData", ',', "\xEF\xBBx,y\n", {{"\xEF\xBBx", "y"}}},
        // The IANA text/tab-separated-values type: no quoting at all.
        ReadingCase{
            "TabSeparatedQuotesAreData",
            '\t',
            "name\tsummary\na\t\"Mooi\" design tokens\nb\tplain\nc\t\"more\n",
            {{"name", "summary"}, {"a", "\"Mooi\" design tokens"}, {"b", "plain"}, {"c", "\"more"}},
            false},
        ReadingCase{"WithoutQuotingADelimiterEndsAQuotedLookingField",
                    ',',
                    "\"a,b\",c\n",
                    {{"\"a", "b\"", "c"}},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, CountsTheRecordsPastThoseItKeeps) {
  // The last argument keeps one record only.
  samples::CsvReader reader(',', true, 1);
  reader.Feed("h1,h2\n1,2\n3,4,5\n");
  reader.Finish();
  EXPECT_THAT(reader.KeptRecords(), ElementsAreArray(std::vector<CsvRecord>{{"h1", "h2"}}));
  // The header line counts as a record too, so three lines give 3.
  EXPECT_EQ(reader.Records(), 3);
  // The 3 comes from "3,4,5", a record that was counted but not kept.
  EXPECT_EQ(reader.MostFields(), 3u);
}

}  // namespace
