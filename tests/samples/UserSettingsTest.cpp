/*
 * Options per provider are gathered from a JSON file and then overridden by lines from an
 * environment variable. ReadSettingsFile and LayCommandLineOver are first tested alone: each adds
 * to the settings it is handed and returns a problem text, empty on success, and on a problem
 * leaves the settings as they were. LoadUserSettings is then tested over both, with the
 * environment pointed into a scratch folder so that the user's own files play no part. In the case
 * tables an empty problem selects the success branch.
 */
#include "UserSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScopedVariable.h"

namespace {

namespace fs = std::filesystem;
using conduit::test::ScopedVariable;
using samples::UserSettings;
using ::testing::HasSubstr;

struct FileCase {
  const char* name;
  std::string json;
  UserSettings settings;
  const char* problem = "";  // a part of it; empty when the file is read
};

class SettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, IsReadOrRefusedWithItsName) {
  // An entry that no row touches shows that reading merges into the settings instead of replacing
  // them.
  UserSettings settings{{"text", {{"kept", "1"}}}};
  const std::string problem = samples::ReadSettingsFile(GetParam().json, "options.json", settings);
  if (*GetParam().problem == '\0') {
    EXPECT_EQ(problem, "");
    UserSettings expected = GetParam().settings;
    expected["text"]["kept"] = "1";
    EXPECT_EQ(settings, expected);
  } else {
    EXPECT_THAT(problem, HasSubstr("options.json: "));
    EXPECT_THAT(problem, HasSubstr(GetParam().problem));
    EXPECT_EQ(settings, (UserSettings{{"text", {{"kept", "1"}}}})) << "left alone";
  }
}

// Numbers and booleans are kept as text, so 10 becomes "10", and a provider with no values leaves
// no entry. In ValueNull the delimiter before the null is valid, yet nothing of the file is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(FileCase{"Values",
                               R"({"csv": {"delimiter": ";", "header": "no"}})",
                               {{"csv", {{"delimiter", ";"}, {"header", "no"}}}}},
                      FileCase{"NumbersAndBooleansAsText",
                               R"({"csv": {"limit": 10, "header": false}})",
                               {{"csv", {{"header", "false"}, {"limit", "10"}}}}},
                      FileCase{"ProviderWithoutValuesIsNotConfigured", R"({"csv": {}})", {}},
                      FileCase{"Unicode",
                               R"({"csv": {"delimiter": "\u00a7"}})",
                               {{"csv", {{"delimiter", "\xC2\xA7"}}}}},
                      FileCase{"NotJson", "{\"csv\": ", {}, "not JSON: "},
                      FileCase{"NotAnObject", "[1, 2]", {}, "expected an object of providers"},
                      FileCase{
                          "ProviderNotAnObject", R"({"csv": ";"})", {}, "csv: expected an object"},
                      FileCase{"ValueNull",
                               R"({"csv": {"delimiter": ";", "header": null}})",
                               {},
                               "csv.header: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
  const char* name;
  std::string lines;
  // Not compared for a row with a problem, so those rows leave it empty.
  UserSettings settings;
  const char* problem = "";
};

class CommandLineValues : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CommandLineValues, AreLaidOverTheFilesOrRefusedWhole) {
  UserSettings settings{{"csv", {{"delimiter", ";"}, {"header", "no"}}}};
  const std::string problem = samples::LayCommandLineOver(GetParam().lines, settings);
  if (*GetParam().problem == '\0') {
    EXPECT_EQ(problem, "");
    EXPECT_EQ(settings, GetParam().settings);
  } else {
    EXPECT_THAT(problem, HasSubstr(GetParam().problem));
    EXPECT_EQ(settings, (UserSettings{{"csv", {{"delimiter", ";"}, {"header", "no"}}}}));
  }
}

// The first dot ends the provider and the first = after it ends the name, so csv.note=a.b=c sets
// note to a.b=c. Blank lines and the CR before an LF are dropped. Lines are numbered from 1, and
// in NoProvider the good first line has no effect because the second is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineValues,
    ::testing::Values(
        LinesCase{"None", "", {{"csv", {{"delimiter", ";"}, {"header", "no"}}}}},
        LinesCase{"OverAndBeside",
                  "csv.delimiter=|\r\n\nxml.depth=2\n",
                  {{"csv", {{"delimiter", "|"}, {"header", "no"}}}, {"xml", {{"depth", "2"}}}}},
        LinesCase{"ValueWithDotsAndEquals",
                  "csv.note=a.b=c",
                  {{"csv", {{"delimiter", ";"}, {"header", "no"}, {"note", "a.b=c"}}}}},
        LinesCase{"EmptyValue", "csv.header=", {{"csv", {{"delimiter", ";"}, {"header", ""}}}}},
        LinesCase{"NoProvider", "csv.header=yes\ndelimiter=;", {}, "line 2 is \"delimiter=;\""},
        LinesCase{"NoName", "csv.=x", {}, "expected provider.name=value"},
        LinesCase{"NoValue", "csv.header", {}, "expected provider.name=value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's folders, in a scratch folder of the test's own.
class UserFolders : public ::testing::Test {
 protected:
  UserFolders() {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~UserFolders() override { fs::remove_all(root_); }

  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  // ofstream does not create folders, hence the parent first. The temporary stream closes at the
  // end of its statement, so the file is complete when a test loads it.
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories(fs::path(At(relative)).parent_path());
    std::ofstream(At(relative), std::ios::binary) << text;
  }

  // Must stay above home_ and appData_: members are initialized in declaration order, and their
  // initializers call At, which reads root_.
  fs::path root_ = fs::temp_directory_path() / "conduit-user-settings-test";
  ScopedVariable named_{"CONDUIT_OPTIONS_FILE", std::nullopt};
  ScopedVariable lines_{"CONDUIT_OPTIONS", std::nullopt};
  ScopedVariable xdg_{"XDG_CONFIG_HOME", std::nullopt};
  ScopedVariable home_{"HOME", At("home")};
  ScopedVariable appData_{"APPDATA", At("appdata")};
};

#if defined(_WIN32)
TEST_F(UserFolders, SettingsFileIsInTheApplicationDataFolder) {
  // Compared as paths, since Windows takes both slashes as separators and a string comparison
  // would tell them apart.
  EXPECT_EQ(fs::path(samples::SettingsFilePath()), fs::path(At("appdata/conduit/options.json")));
}
#else
TEST_F(UserFolders, SettingsFileIsInTheConfigFolder) {
  EXPECT_EQ(samples::SettingsFilePath(), At("home/.config/conduit/options.json"));
  const ScopedVariable xdg("XDG_CONFIG_HOME", At("xdg"));
  EXPECT_EQ(samples::SettingsFilePath(), At("xdg/conduit/options.json"));
  // A relative XDG_CONFIG_HOME is ignored, so the path falls back to the one under HOME.
  const ScopedVariable relative("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(samples::SettingsFilePath(), At("home/.config/conduit/options.json"));
}

TEST_F(UserFolders, AnEmptyNamedFileMeansNone) {
  // This file would be found if the empty name counted as unset, so empty settings show that it
  // was not read.
  Write("home/.config/conduit/options.json", R"({"csv": {"header": "no"}})");
  const ScopedVariable none("CONDUIT_OPTIONS_FILE", "");
  std::string problem;
  EXPECT_EQ(samples::LoadUserSettings(problem), UserSettings());
  EXPECT_EQ(problem, "");
}
#endif

TEST_F(UserFolders, NoSettingsFileIsNoProblem) {
  // A successful load must clear this, not just leave it alone.
  std::string problem = "stale";
  EXPECT_EQ(samples::LoadUserSettings(problem), UserSettings());
  EXPECT_EQ(problem, "");
}

TEST_F(UserFolders, CommandLineValuesGoOverTheFilesValues) {
  // The delimiter comes from the file alone; header is in both, and the command line's yes wins.
  Write("named.json", R"({"csv": {"delimiter": ";", "header": "no"}})");
  const ScopedVariable named("CONDUIT_OPTIONS_FILE", At("named.json"));
  const ScopedVariable lines("CONDUIT_OPTIONS", "csv.header=yes\n");
  std::string problem;
  EXPECT_EQ(samples::LoadUserSettings(problem),
            (UserSettings{{"csv", {{"delimiter", ";"}, {"header", "yes"}}}}));
  EXPECT_EQ(problem, "");
}

// Unlike the default file, whose absence is normal, a file asked for by name has to exist.
TEST_F(UserFolders, ANamedFileThatIsMissingIsAProblem) {
  const ScopedVariable named("CONDUIT_OPTIONS_FILE", At("missing.json"));
  std::string problem;
  EXPECT_EQ(samples::LoadUserSettings(problem), UserSettings());
  EXPECT_THAT(problem, HasSubstr("missing.json: cannot be read"));
}

TEST_F(UserFolders, ABrokenFileIsAProblemAndGivesNothing) {
  // The csv part is valid and comes first, but the bad xml part discards it too.
  Write("named.json", R"({"csv": {"delimiter": ";"}, "xml": 1})");
  const ScopedVariable named("CONDUIT_OPTIONS_FILE", At("named.json"));
  std::string problem;
  EXPECT_EQ(samples::LoadUserSettings(problem), UserSettings());
  EXPECT_THAT(problem, HasSubstr("named.json: xml: expected an object"));
}

}  // namespace
