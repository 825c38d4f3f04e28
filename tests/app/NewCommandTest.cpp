// `conduit-host new` as a plug-in author runs it: the project it writes, the commands it prints,
// and what it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives the block with its 0x prefix, as in "0x12AB34", or an empty string when the output has no
// such sentence. The pattern takes upper-case hexadecimal digits and exactly six of them, so a
// change to how the command prints the block shows up here as an empty result.
std::string BlockOf(const std::string& output) {
  std::smatch match;
  return std::regex_search(output, match, std::regex("block (0x[0-9A-F]{6}) drawn at random"))
             ? match[1].str()
             : "";
}

TEST(NewCommand, WritesAProviderProjectAndPrintsTheCommandsThatBuildValidateAndRunIt) {
  // The project goes in a child of the scratch folder, because the command refuses a folder that
  // exists already.
  const fs::path folder = Scratch("new-provider") / "json-provider";
  const HostRun run = RunHost({"new", "provider", "json", app::PathToUtf8(folder)});
  ASSERT_TRUE(run.Exited(0)) << run.output;
  for (const char* file : {"CMakeLists.txt", "CMakePresets.json", "JsonProvider.cpp",
                           "json-provider.json", "sample.json", "tests/RoutesSample.cmake"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  }
  EXPECT_THAT(run.output, HasSubstr("Made the provider \"json\" in " + app::PathToUtf8(folder)));
  EXPECT_THAT(run.output, HasSubstr("\n  cmake --workflow --preset default\n"));
  // The [^\n]* and [^ ]* leave room for the path before the program's name and a suffix after it,
  // without letting the match leave its line. The dot in build.plugins matches either path
  // separator.
  EXPECT_THAT(run.output, ContainsPattern("\n  [^\n]*conduit-host[^ ]* validate --strictness 10 "
                                          "--sample sample.json build.plugins." +
                                          ModuleFile("json-provider") + "\n"));
  EXPECT_THAT(run.output, ContainsPattern("\n  [^\n]*conduit-host[^ ]* --plugins build.plugins "
                                          "--trace sample.json\n"));
  // The build's conduit-host is no installed SDK: the project is written all the same.
  EXPECT_THAT(run.output, HasSubstr("This conduit-host is not part of an installed SDK"));
  const std::string block = BlockOf(run.output);
  // An empty block would turn the next search into one for the id "00", so the test stops here
  // with the output shown.
  ASSERT_FALSE(block.empty()) << run.output;
  // The project's id is the block with two more hexadecimal digits: 0x12AB34 gives "0x12AB3400".
  EXPECT_THAT(Read(folder / "json-provider.json"), HasSubstr("\"id\": \"" + block + "00\""));
}

// One source makes both: what a user pastes from the terminal and what they read later agree.
TEST(NewCommand, PrintsTheCommandsThatTheProjectsReadmeShows) {
  const fs::path folder = Scratch("new-readme") / "json-provider";
  const HostRun run = RunHost({"new", "provider", "json", app::PathToUtf8(folder)});
  ASSERT_TRUE(run.Exited(0)) << run.output;
  std::string output = run.output;
  // Carriage returns go first, since the block built below ends its lines with a bare \n.
  output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
  const std::size_t cd = output.find("\n  cd ");
  ASSERT_NE(cd, std::string::npos) << output;
  std::string block;
  // The search starts at cd + 1 to step over the line break that begins the match. It finds the
  // end of the cd line, so reading starts at the line after it.
  std::istringstream printed(output.substr(output.find('\n', cd + 1) + 1));
  // Takes lines while they have the two-space indent and strips it; the first line without it,
  // such as an empty one, ends the block.
  for (std::string line; std::getline(printed, line) && line.starts_with("  ");)
    block += line.substr(2) + "\n";
  EXPECT_THAT(block, HasSubstr(" validate --strictness 10 --sample sample.json "));
  // With the fences on both sides, the README's block must hold these commands and nothing more.
  EXPECT_THAT(Read(folder / "README.md"), HasSubstr("```\n" + block + "```\n"));
}

TEST(NewCommand, WritesASupplierProjectWithAnExampleProvider) {
  // The test never makes "nested", so the command has to create the missing parent folders too.
  const fs::path folder = Scratch("new-supplier") / "nested" / "json-supplier";
  const HostRun run = RunHost({"new", "supplier", "json", app::PathToUtf8(folder)});
  ASSERT_TRUE(run.Exited(0)) << run.output;
  EXPECT_TRUE(fs::is_regular_file(folder / "JsonSupplier.cpp"));
  EXPECT_TRUE(fs::is_regular_file(folder / "example-provider" / "json-provider.json"));
  EXPECT_THAT(run.output, HasSubstr(" validate --strictness 10 --sample sample.json build"));
}

TEST(NewCommand, DrawsADifferentBlockAtEveryRun) {
  const fs::path scratch = Scratch("new-twice");
  const HostRun first = RunHost({"new", "provider", "json", app::PathToUtf8(scratch / "first")});
  // The second run needs a folder of its own, as it would refuse the one that the first run made.
  const HostRun second = RunHost({"new", "provider", "json", app::PathToUtf8(scratch / "second")});
  ASSERT_TRUE(first.Exited(0) && second.Exited(0)) << first.output << second.output;
  EXPECT_NE(BlockOf(first.output), BlockOf(second.output));
}

TEST(NewCommand, RefusesAFolderThatExistsAndLeavesItAlone) {
  const fs::path folder = Scratch("new-existing");
  Write(folder / "CMakeLists.txt", "mine");
  const HostRun run = RunHost({"new", "provider", "json", app::PathToUtf8(folder)});
  // Status 1 means that a well-formed command could not be carried out; malformed arguments end
  // with 2, as BadNewCommands expects.
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr(app::PathToUtf8(folder) + " exists already"));
  EXPECT_EQ(Read(folder / "CMakeLists.txt"), "mine");
  // One entry means that the refusal came before any project file was written beside the user's
  // own.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(NewCommand, RefusesAFileInThePlaceOfTheFolder) {
  const fs::path file = Scratch("new-file") / "json-provider";
  Write(file, "a file");
  const HostRun run = RunHost({"new", "provider", "json", app::PathToUtf8(file)});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_EQ(Read(file), "a file");
}

// Each parameter holds the arguments without the target folder, which the test appends.
class BadNewCommands : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadNewCommands, ExitWithStatus2AndSayWhatIsAllowed) {
  std::vector<std::string> arguments = GetParam();
  // For the case {"new"}, the folder lands where the kind of project belongs.
  arguments.push_back(app::PathToUtf8(Scratch("new-bad") / "project"));
  const HostRun run = RunHost(arguments);
  EXPECT_TRUE(run.Exited(2)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Usage: conduit-host new"));
  EXPECT_FALSE(fs::exists(Scratch("new-bad") / "project"));
}

// In order: a capital letter, a doubled hyphen, a hyphen at the end, path characters, an unknown
// kind, and no kind or name. Names are held to a strict form because they become parts of file
// names: json gives JsonProvider.cpp and json-provider.json.
INSTANTIATE_TEST_SUITE_P(NewCommand, BadNewCommands,
                         ::testing::Values(std::vector<std::string>{"new", "provider", "Json"},
                                           std::vector<std::string>{"new", "supplier",
                                                                    "csv--dialect"},
                                           std::vector<std::string>{"new", "provider", "json-"},
                                           std::vector<std::string>{"new", "provider", "../json"},
                                           std::vector<std::string>{"new", "filter", "json"},
                                           std::vector<std::string>{"new"}));

TEST(NewCommand, ABadNameGetsTheRuleForNames) {
  // The folder is left out here, and the message is still about the name.
  const HostRun run = RunHost({"new", "provider", "Json"});
  EXPECT_TRUE(run.Exited(2)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the name \"Json\" is not allowed: a name is a lower-case "
                                    "letter, then lower-case letters, digits and single hyphens"));
}

}  // namespace
}  // namespace conduit::test
