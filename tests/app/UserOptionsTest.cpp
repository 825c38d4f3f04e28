// conduit-host --option provider.name=value: the pairs reach the plug-ins through the
// environment variable CONDUIT_OPTIONS, one a line, after what it held already.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostRun.h"
#include "UserOptions.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct OptionForm {
  const char* pair;
  const char* fault;  // what the check says; empty when the form is right
};

class OptionForms : public ::testing::TestWithParam<OptionForm> {};

TEST_P(OptionForms, AreCheckedBeforeAnyPlugInSeesThem) {
  EXPECT_EQ(app::CheckOptionPair(GetParam().pair), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OptionForms,
    ::testing::Values(
        OptionForm{"csv.delimiter=;", ""},
        // The value is the rest of the line, whatever it holds.
        OptionForm{"csv.delimiter=", ""}, OptionForm{"xml.base=a=b.c", ""},
        OptionForm{"a.b.c=d", ""}, OptionForm{"csv", "expected provider.name=value, not \"csv\""},
        OptionForm{"csv.delimiter", "expected provider.name=value, not \"csv.delimiter\""},
        OptionForm{"csv=;", "expected provider.name=value, not \"csv=;\""},
        OptionForm{".delimiter=;",
                   "expected provider.name=value, not \".delimiter=;\" (no provider's name)"},
        OptionForm{"csv.=;", "expected provider.name=value, not \"csv.=;\" (no option's name)"},
        OptionForm{"csv=x.y",
                   "expected provider.name=value, not \"csv=x.y\" (the provider's "
                   "name holds a \"=\")"},
        // A line break would make two lines of one pair in CONDUIT_OPTIONS.
        OptionForm{"csv.delimiter=a\nb", "a line break cannot be part of provider.name=value"},
        OptionForm{"csv.delimiter=;\r", "a line break cannot be part of provider.name=value"}));

struct OptionsCase {
  const char* name;
  std::optional<std::string> inherited;  // CONDUIT_OPTIONS as the application finds it
  std::vector<std::string> options;      // the --option values
  std::string seen;                      // what a plug-in reads
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class UserOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(UserOptions, ReachThePlugInsThroughConduitOptions) {
  // The echo-options provider answers what CONDUIT_OPTIONS holds for a source named *.options.
  const fs::path& plugIns = ReportPlugIns();
  const fs::path source = Scratch("options-source") / "probe.options";
  Write(source, "");
  std::vector<std::string> arguments = {"--json", "--plugins", app::PathToUtf8(plugIns)};
  for (const std::string& option : GetParam().options) {
    arguments.insert(arguments.end(), {"--option", option});
  }
  arguments.push_back(app::PathToUtf8(source));

  const ScopedVariable inherited("CONDUIT_OPTIONS", GetParam().inherited);
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  const auto sources = LinesOf(JsonLines(run.output), "source");
  ASSERT_EQ(sources.size(), 1u) << run.output;
  EXPECT_EQ(sources[0]["provider"], "echo-options") << run.output;
  EXPECT_EQ(sources[0]["result"]["attributes"][0]["value"], GetParam().seen) << run.output;
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserOptions,
    ::testing::Values(
        OptionsCase{"NoneGivenNoneSet", std::nullopt, {}, "(not set)"},
        // In their order, so that the later of two values wins; a value may hold "." and "=",
        // or nothing.
        OptionsCase{"OneALineInOrder",
                    std::nullopt,
                    {"csv.delimiter=;", "csv.delimiter=|", "xml.base=a=b.c", "text.empty="},
                    "csv.delimiter=;\ncsv.delimiter=|\nxml.base=a=b.c\ntext.empty="},
        OptionsCase{"AfterWhatTheVariableHeld",
                    "csv.header=no",
                    {"csv.delimiter=;"},
                    "csv.header=no\ncsv.delimiter=;"},
        OptionsCase{"TheVariableAloneIsLeftAsItIs", "csv.header=no", {}, "csv.header=no"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plug-ins of the delivery tests: the user's options supplier and providers that take a source
// with defaults (optioned), without (text), and none (decliner).
const fs::path& DeliveryPlugIns() {
  static const fs::path folder = PlugInFolder(
      "delivery", {"text-provider", "user-options-supplier"}, {"optioned", "decliner"});
  return folder;
}

std::vector<std::string> DeliveryRun(std::vector<std::string> options) {
  const fs::path sources = Scratch("delivery-sources");
  Write(sources / "job.optioned", "");
  Write(sources / "notes.txt", "a note\n");
  std::vector<std::string> arguments = {"--plugins", app::PathToUtf8(DeliveryPlugIns())};
  for (const std::string& option : options) arguments.insert(arguments.end(), {"--option", option});
  arguments.insert(arguments.end(), {app::PathToUtf8(sources / "job.optioned"),
                                     app::PathToUtf8(sources / "notes.txt")});
  return arguments;
}

TEST(UnusedOptions, GetALineEachWithTheReasonAfterTheSources) {
  std::vector<std::string> arguments = DeliveryRun(
      {"optioned.mode=first", "optioned.mode=user", "nosuch.x=1", "text.x=1", "decliner.x=1"});
  arguments.insert(arguments.begin(), "--json");
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  const auto lines = JsonLines(run.output);
  const auto sources = LinesOf(lines, "source");
  ASSERT_EQ(sources.size(), 2u) << run.output;
  // The value that reached the provider is what it got, through the user's options supplier.
  EXPECT_EQ(sources[0]["supplier"], "user-options") << run.output;
  EXPECT_EQ(sources[0]["result"]["attributes"][0]["value"], "user") << run.output;

  const auto unused = LinesOf(lines, "unused-option");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"optioned.mode=first", "a later --option optioned.mode=user replaced it"},
      {"nosuch.x=1", "no provider is named \"nosuch\""},
      {"text.x=1",
       "the provider text has no default options, and option suppliers are asked only for "
       "defaults"},
      {"decliner.x=1", "the provider decliner took no source"},
  };
  ASSERT_EQ(unused.size(), expected.size()) << run.output;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(unused[i]["option"], expected[i].first) << run.output;
    EXPECT_EQ(unused[i]["reason"], expected[i].second) << run.output;
  }
  // After the sources, before the ledger.
  EXPECT_EQ(lines[lines.size() - 1 - expected.size()]["type"], "unused-option") << run.output;
  EXPECT_EQ(lines.back()["type"], "ledger") << run.output;
}

TEST(UnusedOptions, AreToldOnStandardErrorInTheText) {
  std::vector<std::string> arguments = DeliveryRun({"optioned.mode=user"});
  arguments.insert(arguments.begin(), "--skip-suppliers");
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\nconduit-host: --option optioned.mode=user reached no "
                                    "provider: --skip-suppliers kept the provider's defaults\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

}  // namespace
}  // namespace conduit::test
