// The xml provider's reader over documents made by conformance/generate_xml_cases.py, each
// well-formed or with one fault after its root element's start tag, against the verdict that
// xmllint and Python's expat agree on (stored in conformance/xml/cases.json).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "DocumentReader.h"

namespace {

struct XmlCase {
  std::string name;
  std::string bytes;
  bool wellFormed = false;
  int line = 0;  // of the first error; 0 when none is known
};

// The stored text has one character a byte.
std::string BytesOf(const std::string& utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
    } else {  // two bytes: U+0080 to U+00FF
      bytes += static_cast<char>((lead & 0x03) << 6 | (utf8[++at] & 0x3F));
    }
  }
  return bytes;
}

std::vector<XmlCase> LoadCases() {
  std::ifstream file(CONDUIT_CONFORMANCE_FOLDER "/xml/cases.json");
  const nlohmann::json stored = nlohmann::json::parse(file);
  std::vector<XmlCase> cases;
  for (const nlohmann::json& entry : stored.at("cases")) {
    XmlCase c;
    c.name = entry.at("name").get<std::string>();
    c.bytes = BytesOf(entry.at("bytes").get<std::string>());
    c.wellFormed = entry.at("well_formed").get<bool>();
    if (entry.contains("line") && !entry.at("line").is_null()) c.line = entry.at("line").get<int>();
    cases.push_back(std::move(c));
  }
  return cases;
}

class Bytes final : public samples::XmlByteSource {
 public:
  explicit Bytes(const std::string& bytes) : bytes_(bytes) {}
  int Read(char* buffer, int size) override {
    const std::size_t part = std::min(bytes_.size() - at_, static_cast<std::size_t>(size));
    bytes_.copy(buffer, part, at_);
    at_ += part;
    return static_cast<int>(part);
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

class XmlConformance : public ::testing::TestWithParam<XmlCase> {};

TEST_P(XmlConformance, JudgesAsXmllintAndExpat) {
  const XmlCase& c = GetParam();
  samples::DocumentReader reader(1 << 20, samples::XmlReach::kDocument);
  Bytes bytes(c.bytes);
  const bool accepted = reader.Read(bytes);
  EXPECT_EQ(accepted, c.wellFormed) << reader.Problem().Describe();
  if (!accepted && !c.wellFormed && c.line > 0) {
    EXPECT_EQ(reader.Problem().line, c.line) << reader.Problem().Describe();
    EXPECT_GT(reader.Problem().column, 0) << reader.Problem().Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, XmlConformance, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
