// conduit-host --explain: for each source, the providers in the broker's order, with the
// priority each gave, whether the broker asked it, its answer and why it declined.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A source for each provider of ReportPlugIns() to take.
const fs::path& Sources() {
  static const fs::path folder = [] {
    const fs::path made = Scratch("explain-sources");
    for (const char* name : {"list.txt", "probe.options", "wanting.take"})
      Write(made / name, "one two\n");
    return made;
  }();
  return folder;
}

// The lines of a source's report: from its heading to the blank line that ends it.
std::string ReportOf(const std::string& output, const std::string& source) {
  const std::size_t heading = output.find(source + " (");
  if (heading == std::string::npos) return {};
  return output.substr(heading, output.find("\n\n", heading) - heading + 1);
}

// One run over every source, shared by the cases.
const HostRun& ExplainedRun() {
  static const HostRun run = RunHost({"--plugins", app::PathToUtf8(ReportPlugIns()), "--explain",
                                      app::PathToUtf8(Sources() / "list.txt"),
                                      app::PathToUtf8(Sources() / "probe.options"),
                                      app::PathToUtf8(Sources() / "wanting.take")});
  return run;
}

struct Explained {
  const char* source;
  const char* table;  // the lines that follow the source's report
};

void PrintTo(const Explained& explained, std::ostream* out) { *out << explained.source; }

class ExplainedSources : public ::testing::TestWithParam<Explained> {};

TEST_P(ExplainedSources, ShowTheProvidersInTheBrokersOrderWithTheirAnswers) {
  const HostRun& run = ExplainedRun();
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(ReportOf(run.output, GetParam().source), HasSubstr(GetParam().table)) << run.output;
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ExplainedSources,
    ::testing::Values(
        // Asked in turn; the first two say no, one of them with its reason.
        Explained{"list.txt",
                  "  ranking:\n"
                  "    provider      priority  asked  answer  why declined\n"
                  "    echo-options      1000  yes    no      no reason given\n"
                  "    decliner            10  yes    no      it takes only *.take\n"
                  "    text              -100  yes    yes\n"},
        // The first takes it: the others follow, never asked, by priority.
        Explained{"probe.options",
                  "  ranking:\n"
                  "    provider      priority  asked  answer  why declined\n"
                  "    echo-options      1000  yes    yes\n"
                  "    decliner            10  no     -\n"
                  "    text              -100  no     -\n"},
        // It takes the source and gives nothing: the reason it leaves stands beside it.
        Explained{"wanting.take",
                  "  provider: decliner\n"
                  "  options:  none (the provider has no defaults)\n"
                  "  error:    it took the source, then found it wanting\n"
                  "  result:   nothing\n"
                  "  ranking:\n"
                  "    provider      priority  asked  answer  why declined\n"
                  "    echo-options      1000  yes    no      no reason given\n"
                  "    decliner            10  yes    yes     it took the source, then found it "
                  "wanting\n"
                  "    text              -100  no     -\n"}),
    [](const auto& info) {
      std::string name = info.param.source;
      return name.substr(name.find('.') + 1);
    });

TEST(Explain, AsksALoneProviderForThePriorityThatTheBrokerDidNotNeed) {
  // The broker ranks no list of one, so it never asks its priority.
  const fs::path folder = PlugInFolder("explain-alone", {"text-provider"}, {});
  const HostRun run = RunHost({"--plugins", app::PathToUtf8(folder), "--explain", "--trace",
                               app::PathToUtf8(Sources() / "list.txt")});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("GetPriority")));
  EXPECT_THAT(run.output, HasSubstr("  ranking:\n"
                                    "    provider  priority  asked  answer  why declined\n"
                                    "    text          -100  yes    yes\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Explain, TellsTheSameRankingInJson) {
  const HostRun run = RunHost({"--plugins", app::PathToUtf8(ReportPlugIns()), "--explain", "--json",
                               app::PathToUtf8(Sources() / "list.txt")});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  const auto sources = LinesOf(JsonLines(run.output), "source");
  ASSERT_EQ(sources.size(), 1u) << run.output;
  EXPECT_EQ(sources[0]["ranking"], nlohmann::json::parse(R"([
    {"provider": "echo-options", "priority": 1000, "asked": true, "answer": false,
     "declined": null},
    {"provider": "decliner", "priority": 10, "asked": true, "answer": false,
     "declined": "it takes only *.take"},
    {"provider": "text", "priority": -100, "asked": true, "answer": true, "declined": null}
  ])"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

#if !defined(_WIN32)
// The xml and csv samples are Linux-only.
TEST(Explain, ShowsWhyTheBuiltInTableWentToTheCsvProvider) {
  // As docs/app.md shows it.
  const HostRun run = RunHost({"--explain"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\n  ranking:\n"
                                    "    provider  priority  asked  answer  why declined\n"
                                    "    xml            100  yes    no      it does not start "
                                    "with XML markup: text comes before any \"<\"\n"
                                    "    csv             50  yes    yes\n"
                                    "    text          -100  no     -\n\nnotes.txt"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}
#endif

}  // namespace
}  // namespace conduit::test
