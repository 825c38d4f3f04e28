// conduit-host validate run as a plug-in author runs it: each broken plug-in is caught at its
// strictness by the check that names its fault, the same check finds the same again word for
// word, the samples pass at the highest strictness over several seeds, and every finding comes
// with a command that reproduces it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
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

// A short random run and mutation run, as CI runs them. A call counts as hung after `timeout`
// seconds: the broken plug-ins' runs take 3 s, so that their hangs end soon; a run that must find
// nothing takes 60 s, since a sound plug-in's call on the huge source in a sanitizer's build on a
// slow machine may take several seconds, and a real hang is caught all the same.
std::vector<std::string> Validation(int strictness, std::vector<std::string> modules,
                                    const char* timeout = "3") {
  std::vector<std::string> arguments = {
      "validate", "--strictness", std::to_string(strictness), "--seconds", "1", "--timeout",
      timeout,    "--json"};
  arguments.insert(arguments.end(), modules.begin(), modules.end());
  return arguments;
}

std::string Sample(const std::string& name) {
  return app::PathToUtf8(fs::path(CONDUIT_VALIDATE_SAMPLES) / name);
}

struct Broken {
  const char* plugIn;
  int level;            // the strictness that must catch it
  const char* check;    // the check that must catch it
  const char* pattern;  // what it must have seen
  const char* sample = nullptr;
};

// Crashes may be told as a crash or, in a sanitizer's build, as an end of the child.
#define CRASHED "the plug-in (crashed|ended) the validator's child process"

const Broken kBroken[] = {
    // Windows' loader catches the crash itself, and fails the load; a sanitizer's check of
    // undefined behaviour ends the child before it can tell what it was doing.
    {"crash-in-static-init", 1, "loading",
     "^(" CRASHED "[^\n]*( during loading the module)?|it cannot be loaded: [^\n]*)$"},
    {"hang-in-startup", 1, "loading",
     "^SetPlugInID and Startup did not return within 3 s: a plug-in must not hang$"},
    {"without-getplugin", 1, "loading", "^it cannot be loaded: [^\n]*GetPlugIn"},
    {"provider-of-role-none", 1, "loading",
     "^class 0x7F900 [^\n]* binds the provider interface 0x1AA02, but its role is none: a host "
     "lists no object of it, so the broker never offers it a source$"},
    {"provider-as-supplier", 1, "loading",
     "binds the provider interface 0x1AA02, but its role is supplier: a host lists its object as "
     "an option supplier only"},
    {"supplier-service-of-provider", 1, "loading",
     "lists its object under the service 0x1C001 \\(option suppliers\\), but its role is "
     "provider"},
    {"ids-of-the-conduit-module", 1, "loading",
     "^it has the class ID 0x1C000, which is the Conduit module's: a plug-in takes its IDs from a "
     "block of its own"},
    {"answers-every-interface", 1, "loading",
     "for 0x1AA02 answers QueryInterface for 0x1AA01, [^\n]*which its class does not bind"},
    {"query-without-reference", 1, "loading",
     "for 0x1AA02 answers QueryInterface\\(0x1AA02\\) without adding a reference to its object"},
    {"leaked-reference", 2, "references",
     "^CanHandle\\(text\\) left 1 more reference on the source$"},
    {"result-without-reference", 2, "references",
     "handed out a result without a reference for the caller: it was destroyed during"},
    {"dangling-result", 2, "references",
     "handed out a result whose object was destroyed before the call returned"},
    {"without-options-throws", 2, "references",
     "^ProcessWithoutOptions\\(text\\) threw std::logic_error"},
    {"name-after-work", 2, "references", "^" CRASHED "[^\n]* during GetName\\(\\)$"},
    {"releases-context", 2, "references",
     "^Resolve\\(text\\) with a context released the last reference of the context, which it did "
     "not own: the context was destroyed"},
    {"releases-itself", 2, "references",
     "^Handle\\(text\\) released the last reference of its own object, which it did not own: its "
     "own object was destroyed"},
    {"stale-result", 2, "references",
     "^ProcessWithoutOptions\\(a table\\) called Release of an object already destroyed: the "
     "result of [^\n]*, destroyed when the validator released what it held of it"},
    {"crash-in-thread", 2, "references",
     "^" CRASHED "[^\n]* in a thread that the plug-in started[^\n]*, while the main thread was "
     "in CanHandle\\(text\\)$"},
    {"changes-directory", 3, "effects", "^CanHandle\\(text\\) changed the working directory to"},
    {"sets-environment", 3, "effects",
     "^ProcessWithoutOptions\\(text\\) set the environment variable BROKEN_PROVIDER_STATE"},
    {"leaves-thread", 3, "effects",
     "^CanHandle\\(text\\) left 1 more thread running once it returned"},
    {"slow-on-first-use", 3, "effects",
     "^ProcessWithoutOptions\\(text\\) took more than 1 s on a source of 18 bytes"},
    {"state-in-statics", 3, "results",
     "^ProcessWithoutOptions\\(text\\) answered \\{bytes=\"[0-9]+\"\\}, and \\{bytes=\"[0-9]+\"\\} "
     "when asked again on the same object"},
    {"nil-without-reason", 3, "results",
     "^ProcessWithoutOptions\\(text\\) answered nil for a source that CanHandle took, and gave no "
     "reason"},
    {"reads-where-left", 3, "results",
     "^ProcessWithoutOptions\\(text\\) answered \\{bytes=\"18\"\\} with the source at its start, "
     "and \\{bytes=\"0\"\\} with the source left at its end"},
    {"error-code-left", 3, "results",
     "^CanHandle\\(text\\) took the source and left the global error code at 2"},
    {"unstable-priority", 4, "ranking", "GetPriority answered 1 and then 2"},
    {"unstable-supplier", 4, "options",
     "^SupplyOptions\\([^\n]*\\) answered [^\n]* and then [^\n]*: a supplier answers the same "
     "for the same provider"},
    {"accumulating-supplier", 4, "options",
     "after the other providers answered [^\n]*, where it first answered"},
    {"throws-on-binary", 5, "sources",
     "ProcessWithoutOptions\\(one zero byte [^)]*\\) threw std::runtime_error \\(\"a zero "
     "byte\"\\): only std::bad_alloc may leave a plug-in"},
    {"crash-on-empty", 5, "sources", CRASHED "[^\n]* during CanHandle\\(empty "},
    {"hang-without-rewind", 5, "sources",
     "ProcessWithoutOptions\\([^)]*whose SetPosition fails\\) did not return within 3 s: a "
     "plug-in must not hang"},
    {"bad-alloc-refusal", 5, "sources",
     "^ProcessWithoutOptions\\(empty [^)]*\\) threw std::bad_alloc with no host allocation "
     "failing"},
    // Wine hangs on a stack overflow where Windows raises it.
    {"deep-recursion", 5, "sources",
#if defined(_WIN32)
     "^(" CRASHED "[^\n]* during |)ProcessWithoutOptions\\(a document nested a million levels "
     "deep[^\n]*(did not return within 3 s|\\))"},
#else
     CRASHED "[^\n]* during ProcessWithoutOptions\\(a document nested a million levels deep"},
#endif
    {"heap-leak", 5, "heap",
     "^its calls on text [^\n]* grew the process's own heap \\(malloc and new, outside the host's "
     "allocator\\) by [0-9]+ bytes a round"},
    {"leak-under-failure", 5, "memory",
     "^ProcessWithoutOptions\\(text\\) with host allocation [0-9]+ failing once left 1 block "
     "\\(64 bytes\\) of host memory"},
    {"fragile-records", 8, "mutations",
     "^" CRASHED "[^\n]* during [A-Za-z]+\\(mutant [0-9]+ of seed [0-9]+: the sample records.rec",
     "records.rec"},
};

// The runs of the broken plug-ins: one for each strictness (and sample) of the table, with the
// plug-ins that it must catch, each in a child process of its own.
class BrokenPlugIns : public ::testing::TestWithParam<Broken> {
 protected:
  static void SetUpTestSuite() {
    std::map<std::pair<int, std::string>, std::vector<std::string>> runs;
    for (const Broken& broken : kBroken) {
      runs[{broken.level, broken.sample ? broken.sample : ""}].push_back(TestPlugIn(broken.plugIn));
    }
    runs_ = new std::map<std::pair<int, std::string>, HostRun>();
    for (const auto& [run, modules] : runs) {
      std::vector<std::string> arguments = Validation(run.first, modules);
      if (!run.second.empty()) {
        arguments.insert(arguments.end() - static_cast<std::ptrdiff_t>(modules.size()),
                         {"--seed", "1", "--sample", Sample(run.second)});
      }
      runs_->emplace(run, RunHost(arguments));
    }
  }
  static void TearDownTestSuite() {
    delete runs_;
    runs_ = nullptr;
  }
  static const HostRun& RunOf(const Broken& broken) {
    return runs_->at({broken.level, broken.sample ? broken.sample : ""});
  }
  static std::map<std::pair<int, std::string>, HostRun>* runs_;
};
std::map<std::pair<int, std::string>, HostRun>* BrokenPlugIns::runs_ = nullptr;

TEST_P(BrokenPlugIns, AreCaughtAtTheirStrictnessByTheCheckThatNamesTheFault) {
  const Broken& broken = GetParam();
  const HostRun& run = RunOf(broken);
  EXPECT_TRUE(run.Exited(1)) << run.output;
  std::string seen;
  bool caught = false;
  for (Json& finding : JsonLines(run.output)) {
    if (finding["module"] != TestPlugIn(broken.plugIn)) continue;
    seen += finding.dump() + "\n";
    if (finding["check"] != broken.check) continue;
    const std::string what = finding["seen"];
    if (!std::regex_search(what, std::regex(broken.pattern))) continue;
    caught = true;
    // Findings of loading are about the module as a whole, but for a class's own.
    if (broken.check != std::string("loading")) {
      EXPECT_FALSE(finding["class"].get<std::string>().empty());
    }
    EXPECT_THAT(finding["reproduce"].get<std::string>(),
                HasSubstr("validate --strictness " + std::to_string(broken.level) + " --only " +
                          broken.check));
    EXPECT_THAT(finding["reproduce"].get<std::string>(), HasSubstr("--timeout 3 "));
  }
  EXPECT_TRUE(caught) << broken.plugIn << " was not caught by " << broken.check << " at strictness "
                      << broken.level << "; it got:\n"
                      << seen;
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenPlugIns, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                           std::string name = info.param.plugIn;
                           std::erase(name, '-');
                           return name;
                         });

// The same check on the same faulty plug-in twice: the same findings, word for word, with no
// count read from freed memory, no address and no time in them.
class TwoRuns : public ::testing::TestWithParam<Broken> {};

TEST_P(TwoRuns, PrintTheSameFindings) {
  const Broken& broken = GetParam();
  std::vector<std::string> arguments = {"validate", "--strictness", std::to_string(broken.level),
                                        "--only",   broken.check,   "--timeout",
                                        "3",        "--json",       TestPlugIn(broken.plugIn)};
  const HostRun first = RunHost(arguments);
  const HostRun second = RunHost(arguments);
  EXPECT_TRUE(first.Exited(1)) << first.output;
  EXPECT_EQ(first.output, second.output);
}

const Broken kTwice[] = {
    {"releases-context", 2, "references", ""},
    {"releases-itself", 2, "references",
     "^Handle\\(text\\) released the last reference of its own object, which it did not own: its "
     "own object was destroyed"},
    {"stale-result", 2, "references", ""},
    {"answers-every-interface", 1, "loading", ""},
    {"state-in-statics", 3, "results", ""},
    {"heap-leak", 5, "heap", ""},
    {"leaves-thread", 3, "effects", ""},
    {"crash-in-thread", 2, "references", ""},
};
INSTANTIATE_TEST_SUITE_P(SameCheckSamePlugIn, TwoRuns, ::testing::ValuesIn(kTwice),
                         [](const auto& info) {
                           std::string name = info.param.plugIn;
                           std::erase(name, '-');
                           return name;
                         });

// How many seeds the runs that must find nothing go through: CONDUIT_VALIDATE_SEEDS, else three
// on Linux (at once) and one under wine. scripts/validate-seeds.sh runs ten.
int SeedsToRun() {
  if (const char* seeds = std::getenv("CONDUIT_VALIDATE_SEEDS"))
    return std::max(1, std::atoi(seeds));
#if defined(_WIN32)
  return 1;
#else
  return 3;
#endif
}

TEST(Validate, PassesSoundPlugInsAndEverySampleAtTheHighestStrictnessWithEverySeed) {
  std::vector<std::string> modules = {TestPlugIn("sound-provider"), TestPlugIn("sound-supplier")};
  for (const auto& entry : fs::directory_iterator(BuildBin() / "plugins")) {
    modules.push_back(app::PathToUtf8(entry.path()));
  }
  std::vector<HostRun> runs(static_cast<std::size_t>(SeedsToRun()));
  const auto validate = [&](int seed) {
    std::vector<std::string> arguments = Validation(10, modules, "60");
    arguments.erase(std::find(arguments.begin(), arguments.end(), "--json"));
    arguments.insert(arguments.begin() + 1, {"--seed", std::to_string(seed)});
    runs[static_cast<std::size_t>(seed - 1)] = RunHost(arguments);
  };
#if defined(_WIN32)
  // One after another: under wine, runs side by side only wait for one another.
  for (int seed = 1; seed <= SeedsToRun(); ++seed) validate(seed);
#else
  {
    std::vector<std::jthread> side;
    for (int seed = 1; seed <= SeedsToRun(); ++seed) side.emplace_back(validate, seed);
  }
#endif
  int seed = 0;
  for (const HostRun& run : runs) {
    ++seed;
    EXPECT_TRUE(run.Exited(0)) << "seed " << seed << ":\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr(std::to_string(modules.size()) +
                                      " modules at strictness 10: every check passed"));
  }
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
