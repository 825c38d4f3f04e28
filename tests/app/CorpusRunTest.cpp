// The shipped corpus of real file shapes, routed by conduit-host as a user runs it: one run over
// every file, whose JSON report must give each file the provider, options and result that
// tests/corpus/expected.json names, and end with a balanced ledger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostRun.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

#if !defined(_WIN32)
// The xml and csv samples, which most of the corpus needs, are Linux-only.

const fs::path& CorpusFolder() {
  static const fs::path folder = fs::path(CONDUIT_SOURCE_DIR) / "tests" / "corpus";
  return folder;
}

// The attributes of a report's result, as the expectations write them: uri only where there is
// one.
Json AttributesOf(const Json& result) {
  if (result.is_null()) return nullptr;
  Json attributes = Json::array();
  for (const Json& attribute : result.at("attributes")) {
    Json entry = {{"name", attribute.at("name")}, {"value", attribute.at("value")}};
    if (!attribute.at("uri").is_null()) entry["uri"] = attribute.at("uri");
    attributes.push_back(std::move(entry));
  }
  return attributes;
}

TEST(CorpusRun, GivesEveryFileItsExpectedProviderOptionsAndResult) {
  const Json expected = Json::parse(Read(CorpusFolder() / "expected.json"));
  std::vector<std::string> arguments = {"--json"};
  for (const Json& source : expected.at("sources")) {
    arguments.push_back(app::PathToUtf8(CorpusFolder() / source.at("file").get<std::string>()));
  }
  // The test program's environment holds no user settings (ApplicationTest.cpp).
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_TRUE(EndedBalanced(run)) << run.output;

  const std::vector<Json> reports = LinesOf(JsonLines(run.output), "source");
  ASSERT_EQ(reports.size(), expected.at("sources").size()) << run.output;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const Json& want = expected.at("sources")[i];
    const Json& got = reports[i];
    SCOPED_TRACE(want.at("file").get<std::string>());
    EXPECT_THAT(got.at("name").get<std::string>(), HasSubstr(want.at("file").get<std::string>()));
    EXPECT_EQ(got.at("provider"), want.at("provider"));
    if (!want.at("provider").is_null()) {
      EXPECT_EQ(got.at("options"), want.at("options"));
    }
    EXPECT_EQ(AttributesOf(got.at("result")), want.at("attributes"));
    if (want.contains("error")) {
      ASSERT_TRUE(got.at("error").is_object()) << got.dump();
      EXPECT_THAT(got.at("error").at("message").get<std::string>(),
                  HasSubstr(want.at("error").get<std::string>()));
    } else {
      EXPECT_TRUE(got.at("error").is_null()) << got.dump();
    }
  }
}

#endif

}  // namespace
}  // namespace conduit::test
