// Probing in batches and in parallel answers as probing each module in a child of its own did:
// the same report, the same cache and the same exit status, whatever kills a child and wherever
// in its batch; and nothing a module prints or reads at load reaches the probe's answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostRun.h"
#include "discovery/PathText.h"
#include "discovery/ProbeProtocol.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every fault that a probe finds but a hang (DiscoveryTest's run has it, below has one in a
// batch), among the good modules and one that prints at load.
const fs::path& MixedFolder() {
  static const fs::path folder = [] {
    std::vector<std::string> modules = {"extra-implementation",
                                        "without-getplugin",
                                        "crash-in-static-init",
                                        "abort-in-registration",
                                        "not-json",
                                        "unknown-role",
                                        "twin-of-text",
                                        "noisy",
                                        "abort-at-exit"};
    std::vector<std::string> files;
    for (const std::string& module : modules) {
      if (fs::exists(BuildBin() / "test-plugins" / ModuleFile(module))) {
        files.push_back(ModuleFile(module));
      }
    }
    const fs::path made = PlugInsWith("probed-both-ways", files);
    Write(made / ModuleFile("notes"), "Not a module, just a note.\n");
    return made;
  }();
  return folder;
}

struct Probed {
  HostRun run;
  std::string cache;  // the cache file that the run left
};

Probed ProbeMixedFolder(const std::string& name, std::vector<std::string> arguments) {
  const fs::path cache = Scratch("probed-" + name);
  arguments.insert(arguments.begin(), {"--plugins", app::PathToUtf8(MixedFolder()), "--cache",
                                       app::PathToUtf8(cache)});
  const HostRun run = RunHost(arguments);
  return {run, Read(cache / "known-plugins.json")};
}

struct Probing {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const Probing& probing, std::ostream* out) { *out << probing.name; }

// Each module in a child of its own, as discovery probed before (but for the children at once).
const Probed& Alone() {
  static const Probed alone = ProbeMixedFolder("alone", {"--probe-batch", "1"});
  return alone;
}

class InBatches : public ::testing::TestWithParam<Probing> {};

TEST_P(InBatches, TheReportTheCacheAndTheExitStatusAreTheSameAsAlone) {
  const Probed probed = ProbeMixedFolder(GetParam().name, GetParam().arguments);
  EXPECT_EQ(probed.run.ending, Alone().run.ending);
  EXPECT_EQ(probed.run.status, Alone().run.status);
  EXPECT_EQ(probed.run.output, Alone().run.output);
  EXPECT_FALSE(probed.cache.empty());
  EXPECT_EQ(probed.cache, Alone().cache);
}

INSTANTIATE_TEST_SUITE_P(
    AndInParallel, InBatches,
    ::testing::Values(
        // One child after another, each probing until a module ends it.
        Probing{"OneChildAtATime", {"--probe-jobs", "1"}},
        // Children of two modules, three at once: faults fall at every place of a batch.
        Probing{"ThreeChildrenOfTwo", {"--probe-jobs", "3", "--probe-batch", "2"}},
        Probing{"AsTheMachineAllows", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProbingAlone, LeavesOutWhatItShouldAndKeepsTheRest) {
  const Probed& probed = Alone();
  EXPECT_TRUE(probed.run.Exited(3)) << probed.run.output;
  EXPECT_THAT(LeftOutLine(probed.run.output, ModuleFile("noisy")), IsEmpty()) << probed.run.output;
  EXPECT_THAT(probed.run.output, ContainsPattern(ModuleFile("noisy") + " +plug-in [0-9]+"));
  EXPECT_THAT(probed.run.output,
              ContainsPattern(ModuleFile("extra-implementation") + " +plug-in [0-9]+"));
#if !defined(_WIN32)
  // Its process ends with the abort, after it answered.
  EXPECT_THAT(LeftOutLine(probed.run.output, ModuleFile("abort-at-exit")),
              HasSubstr("it crashed the probe: signal 6 (SIGABRT"));
#endif
  EXPECT_TRUE(EndedBalanced(probed.run)) << probed.run.output;
}

TEST(ProbingInABatch, AModuleThatHangsIsLeftOutAndTheOthersOfItsChildJoin) {
  // In name order: the Conduit module, the hang, the text provider, all in one child.
  const fs::path folder = PlugInFolder("hang-in-a-batch", {"text-provider"}, {"hang-in-startup"});
  const HostRun run = RunHost({"--plugins", app::PathToUtf8(folder), "--cache",
                               app::PathToUtf8(Scratch("hang-in-a-batch-cache")), "--probe-jobs",
                               "1", "--probe-timeout", "2"});
  EXPECT_TRUE(run.Exited(3)) << run.output;
  EXPECT_THAT(
      LeftOutLine(run.output, ModuleFile("hang-in-startup")),
      HasSubstr(ModuleFile("hang-in-startup") + ": it did not answer the probe within 2 s"));
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("conduit") + " +plug-in 1,"));
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("text-provider") + " +plug-in 2,"));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
}

struct AnswerCase {
  const char* name;
  std::string output;
  bool whole;
  std::optional<app::ProbeAnswer> answer;
  std::string left;  // what stays for the next line
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ProbeAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ProbeAnswers, AreTakenLineByLine) {
  std::string output = GetParam().output;
  const app::ReadAnswer read = app::TakeAnswer(output);
  EXPECT_EQ(read.whole, GetParam().whole);
  ASSERT_EQ(read.answer.has_value(), GetParam().answer.has_value());
  if (read.answer) {
    EXPECT_EQ(read.answer->module, GetParam().answer->module);
    EXPECT_EQ(read.answer->implementations, GetParam().answer->implementations);
    EXPECT_EQ(read.answer->error, GetParam().answer->error);
  }
  EXPECT_EQ(output, GetParam().left);
}

const app::ProbeAnswer kGood{3, {0x7E101, 0x7E102}, std::nullopt};
const app::ProbeAnswer kRefused{0, {}, "its Startup answered false"};

INSTANTIATE_TEST_SUITE_P(
    OfEveryShape, ProbeAnswers,
    ::testing::Values(
        AnswerCase{"Implementations", app::AnswerLine(kGood) + "rest", true, kGood, "rest"},
        AnswerCase{"Refusal", app::AnswerLine(kRefused), true, kRefused, ""},
        AnswerCase{"HalfALine", app::AnswerLine(kGood).substr(0, 20), false, std::nullopt,
                   app::AnswerLine(kGood).substr(0, 20)},
        AnswerCase{"AnotherLine", "noise\n" + app::AnswerLine(kGood), true, std::nullopt,
                   app::AnswerLine(kGood)},
        AnswerCase{"NotJson", "conduit-probe: {\"module\": \n", true, std::nullopt, ""},
        AnswerCase{"NoModule", "conduit-probe: {\"error\": \"x\"}\n", true, std::nullopt, ""},
        AnswerCase{"BadID", "conduit-probe: {\"module\": 1, \"implementations\": [\"0\"]}\n", true,
                   std::nullopt, ""},
        // An exception's text need not be UTF-8: its bad bytes are replaced, the answer kept.
        AnswerCase{"TextNotUtf8", app::AnswerLine({1, {}, "it threw \xff"}), true,
                   app::ProbeAnswer{1, {}, "it threw \xef\xbf\xbd"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace conduit::test
