// The README shows what the program prints: each command block `scripts/run.sh [ARGUMENTS]` of
// README.md is run (scripts/run.sh builds, then runs conduit-host with the same arguments), and
// its output is compared with the next block of the README, with the plug-in folder's path, which
// depends on where the checkout is, put aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;

struct Example {
  std::vector<std::string> arguments;  // those after scripts/run.sh
  std::string shown;                   // what the README shows that it prints
};

// The fenced blocks of a Markdown text, in order.
std::vector<std::string> CodeBlocks(const std::string& markdown) {
  std::vector<std::string> blocks;
  std::istringstream lines(markdown);
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("```")) {
      if (inside) blocks.push_back(block);
      inside = !inside;
      block.clear();
    } else if (inside) {
      block += line + "\n";
    }
  }
  return blocks;
}

std::vector<Example> ExamplesOf(const std::string& markdown) {
  const std::vector<std::string> blocks = CodeBlocks(markdown);
  std::vector<Example> examples;
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    const std::string& command = blocks[i];
    if (!command.starts_with("scripts/run.sh") || command.find('\n') != command.size() - 1) {
      continue;
    }
    std::istringstream words(command.substr(std::string("scripts/run.sh").size()));
    Example example;
    for (std::string word; words >> word;) example.arguments.push_back(word);
    example.shown = blocks[i + 1];
    examples.push_back(std::move(example));
  }
  return examples;
}

// The one path in the report: "Plug-ins in <folder>:". The line is found by its line breaks
// rather than with std::regex::multiline, which Microsoft's library does not have.
std::string WithoutPaths(const std::string& output) {
  static const std::regex folder("(^|\n)Plug-ins in .*:(?=\n|$)");
  return std::regex_replace(output, folder, "$1Plug-ins in <plug-in folder>:");
}

#if !defined(_WIN32)
// The README shows the Linux build, with its xml and csv samples.
TEST(Readme, ShowsExactlyWhatItsRunCommandsPrint) {
  const std::string readme = Read(fs::path(CONDUIT_SOURCE_DIR) / "README.md");
  const std::vector<Example> examples = ExamplesOf(readme);
  ASSERT_FALSE(examples.empty()) << "README.md shows no run of scripts/run.sh";
  for (const Example& example : examples) {
    const HostRun run = RunHost(example.arguments);
    EXPECT_TRUE(run.Exited(0)) << run.output;
    EXPECT_EQ(WithoutPaths(run.output), WithoutPaths(example.shown))
        << "README.md shows a run of scripts/run.sh with " << example.arguments.size()
        << " arguments that prints otherwise";
    EXPECT_TRUE(EndedBalanced(run)) << run.output;
  }
}
#endif

TEST(Readme, ExamplesAreTheBlocksThatFollowARunCommand) {
  const std::string markdown =
      "Run it:\n```\nscripts/run.sh\n```\nIt prints:\n```\nPlug-ins in /a/b:\n  x\n```\n"
      "Not a run:\n```\nscripts/run.sh --trace\ncat out\n```\n```\nignored\n```\n"
      "With arguments:\n```\nscripts/run.sh --explain  a.txt\n```\n```text\nshown\n```\n";
  const std::vector<Example> examples = ExamplesOf(markdown);
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_TRUE(examples[0].arguments.empty());
  EXPECT_EQ(examples[0].shown, "Plug-ins in /a/b:\n  x\n");
  EXPECT_EQ(examples[1].arguments, (std::vector<std::string>{"--explain", "a.txt"}));
  EXPECT_EQ(examples[1].shown, "shown\n");
  EXPECT_EQ(WithoutPaths(examples[0].shown), "Plug-ins in <plug-in folder>:\n  x\n");
}

}  // namespace
}  // namespace conduit::test
