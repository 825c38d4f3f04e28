/*
 * Checks how a table's dialect is settled: SniffCsvDialect works out delimiter, header and quoting
 * from a sample, and LayOptionsOver then puts given options over the result. Each function has a
 * table of cases that names the expected dialect. One more test joins sniffing with reading,
 * passing the sniffed dialect to a CsvReader over a table installed on the machine, and skips
 * itself where that table is absent.
 */
#include "CsvSniffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CsvDialect.h"
#include "CsvReader.h"

namespace {

struct SniffingCase {
  const char* name;
  std::string sample;
  char delimiter;
  // Depends on how the first row compares with those below it. Names over numbers or dates make a
  // header; numbers over numbers, a repeated name or a single text column do not. A text table of
  // two distinct names over text has one.
  bool header;
  // Whether the sample is the whole table. In the two "7,8" cases a comma gives that last record 2
  // fields like the rows above it, a semicolon only 1. Counting the record therefore makes the
  // comma win, and leaving it out keeps the tie that the semicolon takes.
  bool complete = true;
  // The expected quoting. A comma table without a single quote still expects true; a tab-separated
  // one without a properly quoted field expects false.
  bool quoting = true;
  // A name that says tab-separated outweighs the content: "a,b\nc,d\n" is then expected to be
  // tab-delimited and without quoting, although it holds no tab.
  bool tabSeparatedName = false;
};

class CsvSniffing : public ::testing::TestWithParam<SniffingCase> {};

TEST_P(CsvSniffing, FindsTheDelimiterAndTheHeader) {
  const samples::CsvDialect dialect =
      samples::SniffCsvDialect(GetParam().sample, GetParam().complete, GetParam().tabSeparatedName);
  EXPECT_EQ(dialect.delimiter, GetParam().delimiter);
  EXPECT_EQ(dialect.header, GetParam().header);
  EXPECT_EQ(dialect.quoting, GetParam().quoting);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvSniffing,
    ::testing::Values(
        SniffingCase{"NamesOverNumbers", "name,age\nalice,30\nbob,25\n", ',', true},
        SniffingCase{"NumbersOnly", "1,2,3\n4,5,6\n7,8,9\n", ',', false},
        SniffingCase{"DecimalCommasUnderSemicolons",
                     "item;price;currency\ncoffee;2,80;EUR\ncroissant;1,90;EUR\n", ';', true},
        // Tab-separated: quoting only when a field of the sample is quoted as RFC 4180 writes it.
        SniffingCase{"TabsWithAFieldThatStartsWithAQuote",
                     "name\tsummary\na\t\"Mooi\" design tokens\nb\tplain\nc\tmore\n", '\t', true,
                     true, false},
        SniffingCase{"TabsWithAQuotedField", "name\tnote\na\t\"x\ty\"\nb\tz\n", '\t', true, true,
                     true},
        SniffingCase{"TsvByNameHasNoQuoting", "name\tnote\na\t\"x\ty\"\nb\tz\n", '\t', true, true,
                     false, true},
        SniffingCase{"TsvByNameIsTabSeparated", "a,b\nc,d\n", '\t', false, true, false, true},
        SniffingCase{"TabsWithCommasInTheText", "name\tcity\nAda\tLondon, UK\nAlan\tLondon, UK\n",
                     '\t', true, true, false},
        SniffingCase{"Pipes", "code|qty\nA-1|250\nB-2|400\n", '|', true},
        SniffingCase{"QuotedDelimiters", "\"Doe, John\";42\n\"Roe, Jane\";37\n", ';', false},
        SniffingCase{"NamesOverDates", "day,visits\n2024-01-01,5\n2024-01-02,7\n", ',', true},
        SniffingCase{"NumbersOverNumbers", "2023,2024\n5,7\n8,9\n", ',', false},
        SniffingCase{"RepeatedName", "a,a\nx,y\nz,w\n", ',', false},
        SniffingCase{"NameOverCodesOfOneLength", "code,note\nAB1,x\nCD2,yy\nEF3,zzz\n", ',', true},
        SniffingCase{"AllTextTableHasOne", "name,city\nalice,paris\nbob,rome\n", ',', true},
        SniffingCase{"SingleColumnHasNone", "apple\nbanana\ncherry\n", ',', false},
        SniffingCase{"RaggedRows", "a,b,c,d\n1,x,2020-01-01\n2,y,2021-01-01\n3,z,2022-01-01,4\n",
                     ',', true},
        // Both delimiters fit the complete records equally, and ; ranks first. The last record
        // counts against ; only when the sample is the whole table: else it may be cut short.
        SniffingCase{"CutLastRecordIsLeftOut", "a,b;c\n1,2;3\n4,5;6\n7,8", ';', true, false},
        SniffingCase{"CompleteLastRecordCounts", "a,b;c\n1,2;3\n4,5;6\n7,8", ',', true, true},
        SniffingCase{"Empty", "", ',', false}),
    [](const auto& info) { return std::string(info.param.name); });

// A table that this machine has, written by people who never saw this code: Debian's
// distro-info-data, where older releases leave their last columns out.
TEST(CsvSniffing, ReadsDebiansReleaseTable) {
  const std::filesystem::path table = "/usr/share/distro-info/debian.csv";
  // GTEST_SKIP returns from the test, so nothing below runs without the file.
  if (!std::filesystem::exists(table)) GTEST_SKIP() << "distro-info-data is not installed";
  std::ifstream file(table, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // The whole file is the sample, hence true. The name argument is left out, so the content alone
  // decides.
  const samples::CsvDialect dialect = samples::SniffCsvDialect(text.str(), true);
  EXPECT_EQ(dialect.delimiter, ',');
  EXPECT_TRUE(dialect.header);

  // Only the header is kept for the check of its first name; the counts below still cover the
  // whole table.
  samples::CsvReader reader(dialect.delimiter, dialect.quoting, 1);
  reader.Feed(text.str());
  reader.Finish();
  // The widest record gives the 8, so rows that leave out their last columns do not lower it.
  EXPECT_EQ(reader.MostFields(), 8u);
  EXPECT_EQ(reader.KeptRecords().front().front(), "version");
  // A lower bound, so that a table with more releases passes as well.
  EXPECT_GE(reader.Records(), 20);
}

struct OptionsCase {
  const char* name;
  std::map<std::string, std::string> options;
  // Delimiter and header are the values expected after the call. For refused options they equal
  // the starting dialect, a comma and true.
  char delimiter;
  bool header;
  // Must not be null, since the test reads its first character to tell the two outcomes apart.
  const char* problem;  // a part of it; empty when there is none
};

class CsvOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CsvOptions, AreLaidOverTheSniffedDialectOrRefusedWhole) {
  // Quoting is not set here and keeps the member's default, which the check below expects to be
  // true.
  samples::CsvDialect dialect{',', true};
  const std::string problem = samples::LayOptionsOver(GetParam().options, dialect);
  EXPECT_EQ(dialect.delimiter, GetParam().delimiter);
  EXPECT_EQ(dialect.header, GetParam().header);
  // Quoting is worked out, not listed. Without a quotes option it stays true. "quotes" as "no" is
  // accepted and gives false; "maybe" is refused, so the dialect keeps true. This holds because
  // "no" is the one accepted value in the table: a case that accepts "yes" would need an expected
  // value of its own.
  EXPECT_EQ(dialect.quoting,
            GetParam().options.count("quotes") == 0 || *GetParam().problem != '\0');
  if (*GetParam().problem == '\0') {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
  }
}

// An accepted case returns an empty problem. The misspelt "delimter" case shows that an unknown
// name is refused, not passed over.
INSTANTIATE_TEST_SUITE_P(
    Values, CsvOptions,
    ::testing::Values(
        OptionsCase{"None", {}, ',', true, ""},
        OptionsCase{"Both", {{"delimiter", ";"}, {"header", "no"}}, ';', false, ""},
        OptionsCase{"TabByName", {{"delimiter", "tab"}}, '\t', true, ""},
        OptionsCase{"TrueAndFalse", {{"header", "false"}}, ',', false, ""},
        // The header is valid, but the dialect is left whole when another option is not.
        OptionsCase{"TwoCharacters",
                    {{"delimiter", ";;"}, {"header", "no"}},
                    ',',
                    true,
                    "delimiter is \";;\""},
        OptionsCase{"Quote", {{"delimiter", "\""}}, ',', true, "delimiter"},
        OptionsCase{"HeaderMaybe", {{"header", "maybe"}}, ',', true, "header is \"maybe\""},
        OptionsCase{"QuotesNo", {{"quotes", "no"}}, ',', true, ""},
        OptionsCase{"QuotesMaybe", {{"quotes", "maybe"}}, ',', true, "quotes is \"maybe\""},
        OptionsCase{"Unknown", {{"delimter", ";"}}, ',', true, "no option \"delimter\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
