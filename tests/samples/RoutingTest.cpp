// The samples as the broker reaches them: the bound on what a source can make a result grow to,
// and the user's settings on their way to a provider.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SampleRouting.h"

namespace {

using conduit::test::ScopedVariable;
using samples::test::Routed;
using ::testing::HasSubstr;

// Counts without decoding, and expects well-formed UTF-8. Each byte that is not a continuation
// byte (10xxxxxx) adds one unit, and a lead byte from 0xF0 up adds a second for the surrogate
// pair. So the two bytes C3 A9 count 1, and a four-byte character counts 2.
std::size_t Utf16Length(const std::string& utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    // Where char is signed, a byte such as 0xF0 would be negative and the comparison with 0xF0
    // below would never hold.
    const auto byte = static_cast<unsigned char>(c);
    units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
  }
  return units;
}

struct GrowthCase {
  const char* name;
  std::string file;  // the name tells the providers what it is
  std::string bytes;
  const char* provider;
};

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// The numbers keep the names distinct, as XML forbids repeating an attribute. For 200 the names
// take 690 units and the document 1494 bytes, so the bound is 3052.
std::string ManyAttributes(int count) {
  std::string document = "<r";
  for (int i = 0; i < count; ++i) document += " a" + std::to_string(i) + "=''";
  return document + "/>";
}

// Entities that multiply: each level refers to the one below `fanOut` times.
std::string EntityTree(int levels, int fanOut, const std::string& leaf) {
  // The root names just the top level, which expands to the leaf's length times fanOut to the
  // power of levels. One level of 9 over 90 characters gives 810 units from a document of 184
  // bytes, where the bound is 432.
  std::string document = "<!DOCTYPE r [<!ENTITY e0 \"" + leaf + "\">";
  for (int level = 1; level <= levels; ++level) {
    document += "<!ENTITY e" + std::to_string(level) + " \"" +
                Repeated("&e" + std::to_string(level - 1) + ";", fanOut) + "\">";
  }
  return document + "]><r v=\"&e" + std::to_string(levels) + ";\"/>";
}

// Takes the parameter interface alone instead of TestWithParam, since SampleRouting already brings
// the GoogleTest fixture base.
class GrowthBound : public samples::test::SampleRouting,
                    public ::testing::WithParamInterface<GrowthCase> {};

// For every provider: all names, values and URIs of a result together take at most twice as
// many UTF-16 code units as the source has bytes, and 64 more.
TEST_P(GrowthBound, ResultStaysWithinTwiceTheSourceAndSixtyFour) {
  const Routed routed = RouteBytes(GetParam().file, GetParam().bytes);
  // A source that reached no provider would have no attributes and meet the bound trivially, so
  // the provider is checked first.
  EXPECT_EQ(routed.provider, GetParam().provider);
  std::size_t units = 0;
  for (const auto& attribute : routed.attributes)
    units +=
        Utf16Length(attribute.name) + Utf16Length(attribute.value) + Utf16Length(attribute.uri);
  // A provider that declines yields no attributes, hence zero units, and passes. For an empty
  // source the bound is the 64 alone.
  EXPECT_LE(units, 2 * GetParam().bytes.size() + 64) << routed.errorMessage;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, GrowthBound,
    ::testing::Values(
        GrowthCase{"EmptyText", "empty.txt", "", "text"},
        GrowthCase{"OneByteText", "a.txt", "a", "text"},
        GrowthCase{"OneByteTable", "a.csv", "a", "csv"},
        GrowthCase{"HeaderOfEmptyFields", "commas.csv", Repeated(",", 500) + "\n", "csv"},
        GrowthCase{"HeaderOfQuotedEmptyFields", "quotes.csv", Repeated("\"\";", 300) + "\n", "csv"},
        GrowthCase{"ManyAttributes", "many.xml", ManyAttributes(200), "xml"},
        GrowthCase{"NamespaceForEveryAttribute", "ns.xml",
                   "<r xmlns:p='urn:a-long-namespace-name' p:a='' p:b='' p:c='' p:d=''/>", "xml"},
        // Within libxml2's limits, past the bound: the provider declines.
        GrowthCase{"EntitiesJustPastTheBound", "wide.xml", EntityTree(1, 9, Repeated("x", 90)),
                   "xml"},
        // The shape of a fuzzer's find: 10,000,000 units from a document of two kilobytes.
        GrowthCase{"EntitiesOfTenMillion", "tree.xml", EntityTree(2, 100, Repeated("x", 1000)),
                   "xml"}),
    [](const auto& info) { return std::string(info.param.name); });

using UserOptions = samples::test::SampleRouting;

// Three records of two fields. The tests below read the number of columns from attribute 0 and the
// number of rows from attribute 1, so a changed delimiter or header setting shows in the result.
const std::string kTable = "a,b\n1,2\n3,4\n";

TEST_F(UserOptions, WithoutSettingsTheProviderGetsItsDefaults) {
  const Routed routed = RouteBytes("t.csv", kTable);
  EXPECT_EQ(routed.options, (std::map<std::string, std::string>{
                                {"delimiter", ","}, {"header", "yes"}, {"quotes", "yes"}}));
}

TEST_F(UserOptions, CommandLineValuesAreLaidOverTheDefaults) {
  // The variable has to stay in scope until RouteBytes returns. The xml line checks that a setting
  // for another provider is not handed to csv, which the comparison of the whole map would reveal.
  const ScopedVariable lines("CONDUIT_OPTIONS", "csv.header=no\nxml.unused=1\n");
  const Routed routed = RouteBytes("t.csv", kTable);
  EXPECT_EQ(routed.options, (std::map<std::string, std::string>{
                                {"delimiter", ","}, {"header", "no"}, {"quotes", "yes"}}));
  EXPECT_EQ(routed.attributes.at(1).value, "3") << "every record is a row";
}

TEST_F(UserOptions, FileValuesReachTheProvider) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "conduit-routing-options.json";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // it is routed.
  std::ofstream(file) << R"({"csv": {"delimiter": ";"}})";
  const ScopedVariable named("CONDUIT_OPTIONS_FILE", file.string());
  const Routed routed = RouteBytes("t.csv", kTable);
  // Removed after routing, because the settings are read during the call, but before the checks.
  std::filesystem::remove(file);
  EXPECT_EQ(routed.options.at("delimiter"), ";");
  EXPECT_EQ(routed.attributes.at(0).value, "1") << "one column under ;";
}

TEST_F(UserOptions, BrokenSettingsStopTheCallWithTheReason) {
  // The line has neither a dot nor an equals sign, so it names no provider and no value.
  const ScopedVariable lines("CONDUIT_OPTIONS", "csv-header-no");
  const Routed routed = RouteBytes("t.csv", kTable);
  // Route clears the name before each call and the proxy sets it when called, so an empty name
  // means that no provider was asked.
  EXPECT_EQ(routed.provider, "") << "the broker stops before the provider runs";
  EXPECT_FALSE(routed.result);
  EXPECT_EQ(routed.errorCode, 2);
  EXPECT_THAT(routed.errorMessage, HasSubstr("CONDUIT_OPTIONS line 1"));
}

TEST_F(UserOptions, AValueTheProviderCannotTakeIsItsReasonToDecline) {
  const ScopedVariable lines("CONDUIT_OPTIONS", "csv.delimiter=;;");
  const Routed routed = RouteBytes("t.csv", kTable);
  // The name is noted before the call is forwarded, so it is there although the provider then
  // declines. Code 1 here, against 2 above, tells a declining provider from settings that cannot
  // be read.
  EXPECT_EQ(routed.provider, "csv");
  EXPECT_FALSE(routed.result);
  EXPECT_EQ(routed.errorCode, 1);
  EXPECT_THAT(routed.errorMessage, HasSubstr("delimiter is \";;\""));
}

// The xml provider reads the whole document unless told to stop at the root's start tag.
TEST_F(UserOptions, TheXmlProviderStopsAtTheRootWhenTold) {
  const std::string broken = "<r a='1'>\n<c></r>";
  const Routed whole = RouteBytes("broken.xml", broken);
  EXPECT_EQ(whole.options, (std::map<std::string, std::string>{{"read", "document"}}));
  EXPECT_FALSE(whole.result);
  EXPECT_THAT(whole.errorMessage, HasSubstr("line 2, column"));
  // Set after the first call, which has to run with the default.
  const ScopedVariable lines("CONDUIT_OPTIONS", "xml.read=root");
  const Routed root = RouteBytes("broken.xml", broken);
  EXPECT_EQ(root.options, (std::map<std::string, std::string>{{"read", "root"}}));
  // An assertion, since the next line indexes the list.
  ASSERT_EQ(root.attributes.size(), 1u) << root.errorMessage;
  EXPECT_EQ(root.attributes[0].value, "1");
}

TEST_F(UserOptions, ProvidersWithoutDefaultsAskNoSupplier) {
  // The setting carries the provider's own name, and still no option arrives.
  const ScopedVariable lines("CONDUIT_OPTIONS", "text.anything=1");
  const Routed routed = RouteBytes("note.txt", "hello\n");
  EXPECT_EQ(routed.provider, "text");
  EXPECT_TRUE(routed.options.empty());
}

}  // namespace
