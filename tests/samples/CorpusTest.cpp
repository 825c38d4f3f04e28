// Every file of the shipped corpus, routed through the broker's Process with the sample modules
// loaded, against its expected result in tests/corpus/expected.json.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SampleRouting.h"

namespace {

using samples::test::RoutedAttribute;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// One source of expected.json in the form the test compares. A null provider becomes an empty
// string. Null attributes mean result false, whereas an empty list means result true with no
// attributes.
struct CorpusEntry {
  std::string file;
  std::string provider;  // empty: none takes it
  std::map<std::string, std::string> options;
  bool result = false;
  std::vector<RoutedAttribute> attributes;
  std::string error;  // a part of the message; empty: no error
};

std::vector<CorpusEntry> LoadCorpus() {
  // The folder is joined by plain concatenation, so CorpusFolder has to end with a separator. The
  // list is built while GoogleTest registers the parameterized tests, so a missing or malformed
  // file throws here before the first test runs.
  std::ifstream file(samples::test::CorpusFolder() + "expected.json");
  const nlohmann::json expected = nlohmann::json::parse(file);
  std::vector<CorpusEntry> entries;
  for (const nlohmann::json& source : expected.at("sources")) {
    CorpusEntry entry;
    entry.file = source.at("file").get<std::string>();
    if (!source.at("provider").is_null()) entry.provider = source.at("provider").get<std::string>();
    entry.options = source.at("options").get<std::map<std::string, std::string>>();
    entry.result = !source.at("attributes").is_null();
    if (entry.result) {
      for (const nlohmann::json& attribute : source.at("attributes")) {
        // The uri may be left out of the file and is then expected to be empty; name and value are
        // required, since at throws without them.
        entry.attributes.push_back({attribute.at("name").get<std::string>(),
                                    attribute.at("value").get<std::string>(),
                                    attribute.value("uri", std::string())});
      }
    }
    entry.error = source.value("error", std::string());
    entries.push_back(std::move(entry));
  }
  return entries;
}

class Corpus : public samples::test::SampleRouting,
               public ::testing::WithParamInterface<CorpusEntry> {};

TEST_P(Corpus, RoutesToTheRightProviderWithTheRightResult) {
  const CorpusEntry& expected = GetParam();
  const samples::test::Routed routed = RouteFile(samples::test::CorpusFolder() + expected.file);
  EXPECT_EQ(routed.provider, expected.provider);
  EXPECT_EQ(routed.options, expected.options);
  EXPECT_EQ(routed.result, expected.result);
  // Order counts as well as content.
  EXPECT_THAT(routed.attributes, ElementsAreArray(expected.attributes));
  if (expected.error.empty()) {
    EXPECT_EQ(routed.errorCode, 0) << routed.errorMessage;
  } else {
    // The code itself is not pinned down: a nonzero code and the expected part of the message are
    // enough.
    EXPECT_NE(routed.errorCode, 0);
    EXPECT_THAT(routed.errorMessage, HasSubstr(expected.error));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, ::testing::ValuesIn(LoadCorpus()), [](const auto& info) {
  // GoogleTest takes only letters, digits and underscores here. Names must also stay distinct:
  // "a-b.csv" and "a_b.csv" would both become "a_b_csv".
  std::string name;
  for (const char c : info.param.file)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
