// The parts of `conduit-host new`: the rule for names, the templates and what they render to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "discovery/PathText.h"
#include "discovery/PlugInMetadata.h"
#include "scaffold/IdBlock.h"
#include "scaffold/Project.h"
#include "scaffold/ProjectName.h"
#include "scaffold/Render.h"
#include "scaffold/ShellQuote.h"
#include "scaffold/Templates.h"

namespace conduit::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct NameCase {
  const char* name;
  bool allowed;
};

class ProjectNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProjectNames, AreAllowedByTheRule) {
  // An allowed name yields an empty text; a refused one yields a problem that must quote the whole
  // rule, so the user sees what would be accepted.
  const std::string problem = app::ProjectNameProblem(GetParam().name);
  if (GetParam().allowed) {
    EXPECT_THAT(problem, IsEmpty());
  } else {
    EXPECT_THAT(problem, HasSubstr(std::string(app::kProjectNameRule)));
  }
}

// The two long names have 40 and 41 letters, the last length allowed and the first refused. A
// digit may start a later part, as in "a-1-b", but not the name, as in "2d"; hyphens stand singly
// and between parts. The last case is a letter outside ASCII, as two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Scaffold, ProjectNames,
    ::testing::Values(NameCase{"json", true}, NameCase{"csv-dialect", true}, NameCase{"a", true},
                      NameCase{"x2", true}, NameCase{"a-1-b", true},
                      NameCase{"abcdefghijabcdefghijabcdefghijabcdefghij", true},
                      NameCase{"abcdefghijabcdefghijabcdefghijabcdefghijk", false},
                      NameCase{"", false}, NameCase{"Json", false}, NameCase{"2d", false},
                      NameCase{"-json", false}, NameCase{"json-", false},
                      NameCase{"csv--dialect", false}, NameCase{"csv_dialect", false},
                      NameCase{"csv.dialect", false}, NameCase{"csv dialect", false},
                      NameCase{"../json", false}, NameCase{"json\"", false},
                      NameCase{"caf\xC3\xA9", false}));

// A part that starts with a digit has nothing to capitalise, so "x-2d" gives "X2d", with the "d"
// left small.
TEST(Scaffold, ClassStemsJoinTheHyphenatedPartsInUpperCamelCase) {
  EXPECT_EQ(app::ClassStem("json"), "Json");
  EXPECT_EQ(app::ClassStem("csv-dialect"), "CsvDialect");
  EXPECT_EQ(app::ClassStem("x-2d"), "X2d");
}

struct RenderCase {
  const char* text;
  const char* rendered;
};

class Rendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Rendering, ReplacesPlaceholdersAndNothingElse) {
  const app::Placeholders values{{"NAME", "json"}, {"CLASS", "JsonProvider"}};
  EXPECT_EQ(app::Render(GetParam().text, values), GetParam().rendered);
}

// Only a closed pair of double braces around an upper-case name counts as a placeholder. C++
// initialisers such as m{{"a", "b"}} must come through unchanged, since templates hold source
// code. In "{{{NAME}}}" the inner pairs are replaced and the outer braces stay, giving "{json}".
INSTANTIATE_TEST_SUITE_P(
    Scaffold, Rendering,
    ::testing::Values(RenderCase{"", ""}, RenderCase{"no placeholder", "no placeholder"},
                      RenderCase{"{{NAME}}", "json"},
                      RenderCase{"class {{CLASS}} ({{NAME}})", "class JsonProvider (json)"},
                      RenderCase{"{{NAME}}{{NAME}}", "jsonjson"},
                      RenderCase{"OptionMap m{{\"a\", \"b\"}};", "OptionMap m{{\"a\", \"b\"}};"},
                      RenderCase{"{{{NAME}}}", "{json}"}, RenderCase{"{{NAME", "{{NAME"},
                      RenderCase{"{{name}}", "{{name}}"}));

struct WordCase {
  const char* text;
  const char* word;
};

class ShellWords : public ::testing::TestWithParam<WordCase> {};

// The printed commands are pasted into a shell: a path must stay one word and mean itself.
TEST_P(ShellWords, QuoteWhatTheShellWouldRead) {
  EXPECT_EQ(app::ShellWord(GetParam().text), GetParam().word);
}

#if defined(_WIN32)
// Backslashes alone need no quotes here, but a space does. An empty word becomes a pair of quotes,
// or the argument would vanish from the command line.
INSTANTIATE_TEST_SUITE_P(
    Scaffold, ShellWords,
    ::testing::Values(WordCase{"C:\\sdk\\bin\\conduit-host.exe", "C:\\sdk\\bin\\conduit-host.exe"},
                      WordCase{"C:\\Program Files\\sdk", "\"C:\\Program Files\\sdk\""},
                      WordCase{"", "\"\""}));
#else
// Inside single quotes a POSIX shell expands nothing, so $HOME and ";" stay literal. A single
// quote cannot stand inside them: the word is closed, an escaped quote added and the word opened
// again, which turns it's into 'it'\''s'.
INSTANTIATE_TEST_SUITE_P(
    Scaffold, ShellWords,
    ::testing::Values(WordCase{"/opt/sdk/bin/conduit-host", "/opt/sdk/bin/conduit-host"},
                      WordCase{"/home/me/my plug-ins", "'/home/me/my plug-ins'"},
                      WordCase{"/tmp/it's", "'/tmp/it'\\''s'"},
                      WordCase{"/tmp/$HOME;rm", "'/tmp/$HOME;rm'"}, WordCase{"", "''"}));
#endif

// UNKNOWN has the form of a placeholder, so it throws where the lower-case {{name}} above is
// passed through as text.
TEST(Scaffold, APlaceholderWithoutAValueIsAFaultOfTheTemplates) {
  EXPECT_THROW(app::Render("{{NAME}} {{UNKNOWN}}", {{"NAME", "json"}}), std::logic_error);
}

// The bounds are inclusive: a block fits in six hex digits, which leaves two more for the IDs
// within it.
TEST(Scaffold, BlocksAreDrawnFromTheThirdPartiesRange) {
  std::set<uint32> blocks;
  for (int i = 0; i < 200; ++i) {
    const uint32 block = app::DrawIdBlock().block;
    EXPECT_GE(block, 0x010000u);
    EXPECT_LE(block, 0xFFFFFFu);
    blocks.insert(block);
  }
  // Some repeats are tolerated, because the draws are random. With about 16.7 million blocks in
  // the range, 200 even draws seldom repeat even once, so ten or more repeats point to a poor
  // source of randomness.
  EXPECT_GT(blocks.size(), 190u) << "the draws repeat";
}

// A project for the block of the docs' example, for an SDK whose path needs escaping in JSON
// and quoting in a shell.
app::Project Made(app::PlugInKind kind) {
  // The module suffix is given as ".so" whatever the platform, which is why the tests expect it on
  // Windows too. IDs are the block followed by two hex digits, so this block's first class is
  // 0x5A7C3100.
  return app::MakeProject(kind, "csv-dialect", app::IdBlock{0x5A7C31},
                          {app::PathFromUtf8("/opt/my \"sdk\""),
                           app::PathFromUtf8("/opt/my sdk/bin/conduit-host"), ".so"});
}

// The reference points into the project passed in, so that project must outlive its use. The tests
// therefore keep a named project, or finish with the file within the same expression.
const app::ProjectFile& FileOf(const app::Project& project, const std::string& path) {
  for (const app::ProjectFile& file : project.files) {
    if (app::PathToUtf8(file.path) == path) return file;
  }
  // Throwing fails the test with the missing path in the message, and there is no file to return a
  // reference to.
  throw std::runtime_error("the project has no " + path);
}

struct KindCase {
  app::PlugInKind kind;
  const char* target;
  const char* source;
  const char* metadata;
  app::Role role;
};

class Projects : public ::testing::TestWithParam<KindCase> {};

TEST_P(Projects, RenderEveryPlaceholder) {
  // The loop may run over a member of a temporary: binding to the member keeps the whole project
  // alive until the loop ends.
  for (const app::ProjectFile& file : Made(GetParam().kind).files) {
    // The pattern matches the placeholder form alone, so that double braces in generated C++ do
    // not count as leftovers. Paths hold no such code, and there any "{{" fails.
    EXPECT_FALSE(std::regex_search(file.text, std::regex("\\{\\{[A-Z_]+\\}\\}")))
        << app::PathToUtf8(file.path);
    EXPECT_THAT(app::PathToUtf8(file.path), Not(HasSubstr("{{")));
  }
}

TEST_P(Projects, BindTheIdsOfTheirSourceInMetadataThatTheHostReads) {
  const app::Project project = Made(GetParam().kind);
  std::string error;
  // Uses the host's own parser, so the test fails if the template drifts from what discovery
  // accepts, not only if its text changes.
  const auto metadata = app::ParsePlugInMetadata(FileOf(project, GetParam().metadata).text, error);
  // Has to stop the test here, as the lines below dereference the result.
  ASSERT_TRUE(metadata) << error;
  ASSERT_EQ(metadata->classes.size(), 1u);
  const app::ClassMetadata& type = metadata->classes[0];
  EXPECT_EQ(type.id, 0x5A7C3100u);
  EXPECT_EQ(type.role, GetParam().role);
  EXPECT_EQ(type.definition.name, "csv-dialect");
  const std::string& source = FileOf(project, GetParam().source).text;
  // The constant's full name depends on the kind, so only its common ending is matched: it finds
  // kProviderImplementation in a provider's source. The class ends in 00, this implementation in
  // 01 and the service in 02.
  EXPECT_THAT(source, HasSubstr("Implementation = 0x5A7C3101;"));
  EXPECT_THAT(source, HasSubstr("ServiceImplementation = 0x5A7C3102;"));
  EXPECT_THAT(FileOf(project, "CMakeLists.txt").text,
              HasSubstr(std::string("conduit_add_plugin(") + GetParam().target + " " +
                        GetParam().source + " METADATA " + GetParam().metadata + ")"));
}

// The SDK path holds a double quote. Parsing undoes the JSON escape, so the value must equal the
// plain path; unescaped, the quote would end the string early and the parse would throw.
TEST_P(Projects, NameTheSdkInTheirPresets) {
  const auto presets =
      nlohmann::json::parse(FileOf(Made(GetParam().kind), "CMakePresets.json").text);
  EXPECT_EQ(presets["configurePresets"][0]["cacheVariables"]["CMAKE_PREFIX_PATH"],
            "/opt/my \"sdk\"");
  // The name that the first of the next steps, "cmake --workflow --preset default", asks for.
  EXPECT_EQ(presets["workflowPresets"][0]["name"], "default");
}

// `new` prints the same commands, after a cd into the project.
TEST_P(Projects, ShowTheCommandsThatBuildValidateAndRunThemInTheirReadme) {
  const app::Project project = Made(GetParam().kind);
#if defined(_WIN32)
  // The host's path has a space and must come out quoted in the platform's manner, while the
  // relative build paths need no quotes.
  const std::string host = "\"/opt/my sdk/bin/conduit-host\"";
  const std::string plugins = "build\\plugins";
  const std::string module = plugins + "\\" + GetParam().target;
#else
  const std::string host = "'/opt/my sdk/bin/conduit-host'";
  const std::string plugins = "build/plugins";
  const std::string module = plugins + "/" + GetParam().target;
#endif
  // ElementsAre fixes both the number of commands and their order: the build has to come first,
  // since the other two use what it puts in the plug-ins folder.
  EXPECT_THAT(project.nextSteps,
              ::testing::ElementsAre(
                  "cmake --workflow --preset default",
                  host + " validate --strictness 10 --sample sample.csv-dialect " + module + ".so",
                  host + " --plugins " + plugins + " --trace sample.csv-dialect"));
  // Built from nextSteps itself, so the README must show the same commands in one fenced block,
  // with nothing between them or after them.
  std::string block = "\n```\n";
  for (const std::string& command : project.nextSteps) block += command + "\n";
  EXPECT_THAT(FileOf(project, "README.md").text, HasSubstr(block + "```\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Scaffold, Projects,
    ::testing::Values(KindCase{app::PlugInKind::kProvider, "csv-dialect-provider",
                               "CsvDialectProvider.cpp", "csv-dialect-provider.json",
                               app::Role::kProvider},
                      KindCase{app::PlugInKind::kSupplier, "csv-dialect-supplier",
                               "CsvDialectSupplier.cpp", "csv-dialect-supplier.json",
                               app::Role::kSupplier}));

// A block below 0x100000 has a leading zero, which every ID keeps, so that each shows its block.
TEST(Scaffold, IdsShowTheirBlockInFull) {
  // Unpadded, the class ID would read 0x1020300 and its first six digits would no longer be the
  // block.
  const app::Project project =
      app::MakeProject(app::PlugInKind::kProvider, "json", app::IdBlock{0x010203},
                       {"/opt/sdk", "/opt/sdk/bin/conduit-host", ".so"});
  EXPECT_THAT(FileOf(project, "json-provider.json").text, HasSubstr("\"id\": \"0x01020300\""));
  EXPECT_THAT(FileOf(project, "JsonProvider.cpp").text,
              HasSubstr("kProviderImplementation = 0x01020301;"));
  EXPECT_THAT(FileOf(project, "README.md").text, HasSubstr("the block 0x010203"));
}

// The supplier has 0x5A7C3100 for its own class, so the example takes 0x5A7C3110 and binds
// 0x5A7C3111. Both can then be loaded together without sharing an ID.
TEST(Scaffold, ASuppliersExampleProviderHasTheNextClassOfTheBlock) {
  const app::Project project = Made(app::PlugInKind::kSupplier);
  std::string error;
  const auto metadata = app::ParsePlugInMetadata(
      FileOf(project, "example-provider/csv-dialect-provider.json").text, error);
  ASSERT_TRUE(metadata) << error;
  EXPECT_EQ(metadata->classes.at(0).id, 0x5A7C3110u);
  EXPECT_EQ(metadata->classes.at(0).role, app::Role::kProvider);
  EXPECT_THAT(FileOf(project, "example-provider/CsvDialectProvider.cpp").text,
              HasSubstr("kProviderImplementation = 0x5A7C3111;"));
}

// A template that the build embeds but no kind writes is a file forgotten in the manifest.
TEST(Scaffold, EveryTemplateIsWrittenByOneKindOrTheOther) {
  // A set, because a template that both kinds write should count once.
  std::set<std::string_view> used;
  for (const auto kind : {app::PlugInKind::kProvider, app::PlugInKind::kSupplier}) {
    for (const std::string_view path : app::TemplatesOf(kind)) used.insert(path);
  }
  std::set<std::string_view> embedded;
  for (const app::TemplateFile& file : app::Templates()) {
    embedded.insert(file.path);
  }
  // Equality works in both directions: it also fails for a path that a kind lists but the build
  // does not embed.
  EXPECT_EQ(used, embedded);
  EXPECT_EQ(app::FindTemplate("provider/none"), nullptr);
}

}  // namespace
}  // namespace conduit::test
