// conduit-host validate run as a plug-in author runs it: each broken plug-in is caught by the
// check that names its fault, the samples pass at the highest strictness, and every finding
// comes with a command that reproduces it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

std::string TestPlugIn(const std::string& name) {
  return app::PathToUtf8(BuildBin() / "test-plugins" / ModuleFile(name));
}

std::vector<Json> JsonLines(const std::string& output) {
  std::vector<Json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    Json parsed = Json::parse(line, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << "not a JSON line: " << line;
    if (parsed.is_object()) lines.push_back(std::move(parsed));
  }
  return lines;
}

// The highest strictness with a short random run, as CI runs it. A call counts as hung after
// `timeout` seconds: the broken plug-ins' runs take 3 s, so that their hangs end soon; a run that
// must find nothing takes 60 s, since a sound plug-in's call on the huge source in a sanitizer's
// build on a slow machine may take several seconds, and a real hang is caught all the same.
std::vector<std::string> Strictest(std::vector<std::string> modules, const char* timeout = "3") {
  std::vector<std::string> arguments = {"validate", "--strictness", "10",    "--seconds",
                                        "1",        "--timeout",    timeout, "--json"};
  arguments.insert(arguments.end(), modules.begin(), modules.end());
  return arguments;
}

struct Broken {
  const char* plugIn;
  const char* check;    // the check that must catch it
  const char* pattern;  // what it must have seen
};

const Broken kBroken[] = {
    // Windows' loader catches the crash itself, and fails the load; a sanitizer's check of
    // undefined behaviour ends the child before it can tell what it was doing.
    {"crash-in-static-init", "loading",
     "^(the plug-in (crashed|ended) the validator's child process[^\n]*( during loading the "
     "module)?|it cannot be loaded: [^\n]*)$"},
    {"hang-in-startup", "loading",
     "^SetPlugInID and Startup did not return within 3 s: a plug-in must not hang$"},
    {"without-getplugin", "loading", "^it cannot be loaded: [^\n]*GetPlugIn"},
    {"leaked-reference", "references", "^CanHandle\\(text\\) left 1 more reference on the source$"},
    {"result-without-reference", "references",
     "handed out a result without a reference for the caller: its object was destroyed when the "
     "provider was released"},
    {"dangling-result", "references",
     "handed out a result whose object was destroyed before the call returned"},
    {"unstable-priority", "ranking", "GetPriority answered 1 and then 2"},
    {"throws-on-binary", "sources",
     "ProcessWithoutOptions\\(one zero byte [^)]*\\) threw std::runtime_error \\(\"a zero "
     "byte\"\\): only std::bad_alloc may leave a plug-in"},
    {"crash-on-empty", "sources",
     // A sanitizer's build reports the crash and exits.
     "the plug-in (crashed|ended) the validator's child process[^\n]* during CanHandle\\(empty "},
    {"leak-under-failure", "memory",
     "^ProcessWithoutOptions\\(text\\) with host allocation [0-9]+ failing once left 1 block "
     "\\(64 bytes\\) of host memory"},
    {"hang-without-rewind", "sources",
     "ProcessWithoutOptions\\([^)]*whose SetPosition fails\\) did not return within 3 s: a "
     "plug-in must not hang"},
    {"unstable-supplier", "options",
     "^SupplyOptions\\([^\n]*\\) answered [^\n]* and then [^\n]*: a supplier answers the same "
     "for the same provider"},
};

// Every broken plug-in, validated in one run: each in a child process of its own.
class BrokenPlugIns : public ::testing::TestWithParam<Broken> {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> modules;
    for (const Broken& broken : kBroken) modules.push_back(TestPlugIn(broken.plugIn));
    run_ = new HostRun(RunHost(Strictest(modules)));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static std::vector<Json> FindingsOf(const std::string& plugIn) {
    std::vector<Json> findings;
    for (Json& line : JsonLines(run_->output)) {
      if (line["module"] == TestPlugIn(plugIn)) findings.push_back(std::move(line));
    }
    return findings;
  }
  static HostRun* run_;
};
HostRun* BrokenPlugIns::run_ = nullptr;

TEST_P(BrokenPlugIns, AreCaughtByTheCheckThatNamesTheFault) {
  const Broken& broken = GetParam();
  EXPECT_TRUE(run_->Exited(1)) << run_->output;
  const std::vector<Json> findings = FindingsOf(broken.plugIn);
  std::string seen;
  bool caught = false;
  for (const Json& finding : findings) {
    seen += finding.dump() + "\n";
    if (finding["check"] != broken.check) continue;
    const std::string what = finding["seen"];
    if (!std::regex_search(what, std::regex(broken.pattern))) continue;
    caught = true;
    // Findings of loading are about the module as a whole.
    EXPECT_EQ(finding["class"].get<std::string>().empty(), broken.check == std::string("loading"));
    EXPECT_THAT(finding["reproduce"].get<std::string>(),
                HasSubstr("validate --strictness 10 --only " + std::string(broken.check)));
    EXPECT_THAT(finding["reproduce"].get<std::string>(), HasSubstr("--timeout 3 "));
  }
  EXPECT_TRUE(caught) << broken.plugIn << " was not caught by " << broken.check << "; it got:\n"
                      << seen;
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenPlugIns, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                           std::string name = info.param.plugIn;
                           std::erase(name, '-');
                           return name;
                         });

TEST(Validate, PassesSoundPlugInsAndEverySampleAtTheHighestStrictness) {
  std::vector<std::string> modules = {TestPlugIn("sound-provider"), TestPlugIn("sound-supplier")};
  for (const auto& entry : fs::directory_iterator(BuildBin() / "plugins")) {
    modules.push_back(app::PathToUtf8(entry.path()));
  }
  std::vector<std::string> arguments = Strictest(modules, "60");
  arguments.erase(std::find(arguments.begin(), arguments.end(), "--json"));
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr(std::to_string(modules.size()) +
                                    " modules at strictness 10: every check passed"));
}

TEST(Validate, PrintsOneLinePerFindingWithTheCommandThatReproducesIt) {
  const std::string module = TestPlugIn("leaked-reference");
  const HostRun run = RunHost({"validate", "--strictness", "2", "--timeout", "5", module});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  const std::string line = module + ": class 0x7EC00 (\"leaked-reference\"): references: " +
                           "CanHandle(text) left 1 more reference on the source (reproduce: "
                           "conduit-host validate --strictness 2 --only "
                           "references --timeout 5 " +
                           module + ")";
  EXPECT_THAT(run.output, HasSubstr(line + "\n"));
  EXPECT_THAT(run.output, ContainsPattern("1 module at strictness 2: [0-9]+ findings?\n"));
}

TEST(Validate, TheReproducingCommandFindsTheSameAgain) {
  const HostRun first = RunHost({"validate", "--json", TestPlugIn("unstable-priority")});
  const std::vector<Json> findings = JsonLines(first.output);
  ASSERT_FALSE(findings.empty()) << first.output;
  std::istringstream words(findings.front()["reproduce"].get<std::string>());
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  ASSERT_EQ(arguments.front(), "conduit-host");
  arguments.erase(arguments.begin());
  arguments.insert(arguments.begin() + 1, "--json");
  const HostRun again = RunHost(arguments);
  EXPECT_TRUE(again.Exited(1)) << again.output;
  const std::vector<Json> repeated = JsonLines(again.output);
  ASSERT_FALSE(repeated.empty()) << again.output;
  EXPECT_EQ(repeated.front()["seen"], findings.front()["seen"]);
  EXPECT_EQ(repeated.front()["check"], findings.front()["check"]);
}

class BadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadArguments, EndWithStatusTwoAndTheUsage) {
  std::vector<std::string> arguments = {"validate"};
  for (const std::string& argument : GetParam()) {
    arguments.push_back(argument == "MODULE" ? TestPlugIn("sound-provider") : argument);
  }
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(2)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("validate [OPTIONS] modules..."));
}

INSTANTIATE_TEST_SUITE_P(
    Validate, BadArguments,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"--strictness", "0", "MODULE"},
                      std::vector<std::string>{"--strictness", "11", "MODULE"},
                      std::vector<std::string>{"--only", "everything", "MODULE"},
                      std::vector<std::string>{"--seconds", "-1", "MODULE"},
                      std::vector<std::string>{"no-such-module.so"},
                      std::vector<std::string>{"--sample", "no-such-sample.txt", "MODULE"}));

}  // namespace
}  // namespace conduit::test
