// The report owns standard output: what plug-ins write to standard output and standard error,
// at their probe, load, start, work, shutdown and unload, goes to standard error or to the file
// of --plugin-output, never among the report's lines.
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
using ::testing::HasSubstr;
using ::testing::Not;

// Every line that the prints-everywhere module writes in the host's process.
std::vector<std::string> PlugInLines() {
  std::vector<std::string> lines;
  for (const char* when : {"load", "start", "work", "shutdown", "unload"}) {
    for (const char* how : {"printf", "std::cout", "stderr", "std::cerr", "the system"})
      lines.push_back(std::string("prints-everywhere: ") + when + ": " + how + "\n");
  }
  lines.push_back("prints-everywhere: at exit, unflushed");
  return lines;
}

class PlugInOutput : public ::testing::Test {
 protected:
  // A cache of its own for each run, so that every run probes the module too.
  std::vector<std::string> Arguments(const std::string& run, std::vector<std::string> extra) {
    const fs::path folder = PlugInFolder("prints", {"text-provider"}, {"prints-everywhere"});
    const fs::path sources = Scratch("prints-" + run);
    Write(sources / "job.print", "printed\n");
    Write(sources / "notes.txt", "a note\n");
    std::vector<std::string> arguments = {"--plugins",
                                          app::PathToUtf8(folder),
                                          "--cache",
                                          app::PathToUtf8(sources / "cache"),
                                          app::PathToUtf8(sources / "job.print"),
                                          app::PathToUtf8(sources / "notes.txt")};
    arguments.insert(arguments.begin(), extra.begin(), extra.end());
    return arguments;
  }
};

TEST_F(PlugInOutput, UnderJsonLeavesStandardOutputToTheReportsLines) {
  const HostRun run = RunHostForStandardOutput(Arguments("json", {"--json"}));
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("prints-everywhere:")));
  EXPECT_THAT(run.output, Not(HasSubstr("forged")));
  const auto lines = JsonLines(run.output);
  ASSERT_FALSE(lines.empty()) << run.output;
  EXPECT_EQ(lines.front()["type"], "folder");
  EXPECT_EQ(lines.back()["type"], "ledger");
  EXPECT_EQ(lines.back()["balanced"], true);
  EXPECT_EQ(LinesOf(lines, "plugin").size(), 3u) << run.output;
  const auto sources = LinesOf(lines, "source");
  ASSERT_EQ(sources.size(), 2u) << run.output;
  EXPECT_EQ(sources[0]["provider"], "prints-everywhere");
  EXPECT_EQ(sources[1]["provider"], "text");
}

TEST_F(PlugInOutput, GoesToStandardErrorByDefault) {
  const HostRun report = RunHostForStandardOutput(Arguments("text", {}));
  EXPECT_TRUE(report.Exited(0)) << report.output;
  EXPECT_THAT(report.output, HasSubstr("job.print (8 bytes)\n  provider: prints-everywhere\n"));
  EXPECT_THAT(report.output, Not(HasSubstr("prints-everywhere:")));
  EXPECT_THAT(report.output, Not(HasSubstr("forged")));

  const HostRun both = RunHost(Arguments("text-and-errors", {}));
  EXPECT_TRUE(both.Exited(0)) << both.output;
  for (const std::string& line : PlugInLines()) EXPECT_THAT(both.output, HasSubstr(line));
  EXPECT_TRUE(EndedBalanced(both)) << both.output;
}

TEST_F(PlugInOutput, GoesToTheFileThatPlugInOutputNames) {
  const fs::path file = Scratch("prints-file") / "plug-ins.log";
  Write(file, "an earlier run's\n");
  const HostRun run =
      RunHost(Arguments("file", {"--json", "--plugin-output", app::PathToUtf8(file)}));
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // Standard error too holds nothing of the plug-ins', so every line is the report's.
  EXPECT_THAT(run.output, Not(HasSubstr("prints-everywhere:")));
  EXPECT_EQ(JsonLines(run.output).size(), 1u + 3u + 2u + 1u) << run.output;

  std::string written = Read(file);
  std::erase(written, '\r');
  EXPECT_THAT(written, Not(HasSubstr("an earlier run's")));
  for (const std::string& line : PlugInLines()) EXPECT_THAT(written, HasSubstr(line));
  EXPECT_THAT(written, HasSubstr("forged"));
}

TEST(PlugInOutputFile, ThatCannotBeWrittenFailsTheRunBeforeAnyPlugInLoads) {
  const fs::path file = Scratch("prints-nowhere") / "no-such-folder" / "plug-ins.log";
  const HostRun run = RunHost({"--plugin-output", app::PathToUtf8(file)});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("conduit-host: cannot write the plug-ins' output to " +
                                    app::PathToUtf8(file) + ": No such file or directory\n"));
  EXPECT_THAT(run.output, Not(HasSubstr("Plug-ins in")));
}

// A plug-in's answer with a line break in it (here the two lines of CONDUIT_OPTIONS that the
// echo-options provider answers as one value) stays on its line of the text report, escaped, so
// that it cannot pass for a line of the report's own.
TEST(PlugInText, StaysOnItsLineOfTheReport) {
  const fs::path source = Scratch("one-line") / "probe.options";
  Write(source, "");
  const HostRun run = RunHostForStandardOutput(
      {"--plugins", app::PathToUtf8(ReportPlugIns()), "--option", "first.x=1", "--option",
       "forged.line=Host ledger at exit: balanced", app::PathToUtf8(source)});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("CONDUIT_OPTIONS = \"first.x=1\\nforged.line=Host ledger at "
                                    "exit: balanced\"\n"));
  EXPECT_THAT(run.output, Not(HasSubstr("\nforged.line=")));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

}  // namespace
}  // namespace conduit::test
