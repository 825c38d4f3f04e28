// conduit-host run as a user runs it: its output, its exit status, and the ledger it checks at
// exit after every plug-in is unloaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "HostRun.h"
#include "ScopedVariable.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Used both for the arguments handed to the program and for the paths expected in its messages, so
// the two are spelled alike.
std::string PathArgument(const fs::path& path) { return app::PathToUtf8(path); }

// No test reads the user's own settings: the option supplier reads a file without values, and
// command-line values only where a test gives them.
class NoUserSettings : public ::testing::Environment {
 public:
  // googletest calls this once, before the first test. The file is written before the variable
  // names it, so the variable never points at a file that is not there yet.
  void SetUp() override {
    const fs::path file = Scratch("settings") / "options.json";
    Write(file, "{}");
    file_.emplace("CONDUIT_OPTIONS_FILE", PathArgument(file));
    // No value is given here: a CONDUIT_OPTIONS left over in the shell that starts the tests could
    // otherwise change expected results such as header="yes".
    lines_.emplace("CONDUIT_OPTIONS", std::nullopt);
  }
  // Undoes SetUp in reverse order. googletest keeps the environment object beyond the last test,
  // so the variables are ended here and not left to its destructor.
  void TearDown() override {
    lines_.reset();
    file_.reset();
  }

 private:
  // Optional because the object is made during static initialisation, while the variables are to
  // be set only once SetUp runs.
  std::optional<ScopedVariable> file_;
  std::optional<ScopedVariable> lines_;
};
// googletest takes ownership of the environment, so nothing here deletes it. The variable exists
// to make the call run before main, since an environment has to be registered before the tests
// start.
const auto* const gNoUserSettings = ::testing::AddGlobalTestEnvironment(new NoUserSettings);

#if !defined(_WIN32)
// The xml and csv samples are Linux-only.

TEST(Application, RoutesTheBuiltInSamplesToTheirProvidersWithTheirOptions) {
  const HostRun run = RunHost({});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // `[^\n]*` cannot leave the heading line, so the provider has to stand on the very next line; a
  // match further down, under another source, does not count.
  EXPECT_THAT(run.output, ContainsPattern("badge.svg [^\n]*\n  provider: xml\n"));
  EXPECT_THAT(run.output,
              HasSubstr("xlink:title = \"build passing\"  {http://www.w3.org/1999/xlink}"));
  // Braces and parentheses are escaped because this text is read as a pattern; the HasSubstr
  // checks around it take theirs literally.
  EXPECT_THAT(run.output,
              ContainsPattern("prices.csv [^\n]*\n  provider: csv\n  options:  "
                              "\\{delimiter=\";\", header=\"yes\", quotes=\"yes\"\\} \\(the "
                              "provider's defaults\\)"));
  EXPECT_THAT(run.output, HasSubstr("columns = \"3\""));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

// The setting replaces one option and keeps the rest: header turns to "no", while delimiter and
// quotes stay as the provider gave them. Without a header the first line counts as data, so the
// sample has 4 rows here and 3 in the next test.
TEST(Application, UserSettingsGoOverTheDefaults) {
  const ScopedVariable settings("CONDUIT_OPTIONS", "csv.header=no");
  const HostRun run = RunHost({});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("options:  {delimiter=\";\", header=\"no\", quotes=\"yes\"} "
                                    "(from option supplier user-options, in place of the "
                                    "defaults {delimiter=\";\", header=\"yes\", quotes=\"yes\"})"));
  EXPECT_THAT(run.output, HasSubstr("rows = \"4\""));
}

TEST(Application, SkippingSuppliersLeavesTheDefaults) {
  // The same setting as in the test before, so that the defaults below come from --skip-suppliers
  // and not from a lack of settings.
  const ScopedVariable settings("CONDUIT_OPTIONS", "csv.header=no");
  const HostRun run = RunHost({"--skip-suppliers"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("options:  {delimiter=\";\", header=\"yes\", quotes=\"yes\"} "
                                    "(the provider's defaults, suppliers skipped)"));
  EXPECT_THAT(run.output, HasSubstr("rows = \"3\""));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, TraceShowsTheBrokersDecisionsInOrder) {
  const ScopedVariable settings("CONDUIT_OPTIONS", "csv.header=no");
  // In the pattern, steps of the broker have one space after the bar and nested lines have three.
  // The repeated group `(    \|   [^\n]*\n)*` therefore skips any number of nested lines, but a
  // further step at the outer level between two expected ones breaks the match.
  const HostRun run = RunHost({"--trace"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // For the table: the xml provider declines with its reason, the source is rewound and the
  // error code read and cleared before the csv provider is asked; then the defaults, the
  // supplier, and the provider's work.
  EXPECT_THAT(run.output,
              ContainsPattern("\\| xml: CanHandle\\(prices.csv\\) -> no\n"
                              "    \\| stream prices.csv: rewound\n"
                              "    \\| error code: read 1\n"
                              "    \\| error code: set to 0\n"
                              "    \\| csv: CanHandle\\(prices.csv\\) -> yes\n"
                              "(    \\|   [^\n]*\n)*"
                              "    \\| csv: GetDefaultOptions\\(prices.csv\\) -> [^\n]*\n"
                              "    \\| session: asked for its service registry\n"
                              "    \\| registry: 1 service under 0x1C001\n"
                              "    \\| registry: service 0x1C001 #0 is user-options\n"
                              "(    \\|   [^\n]*\n)*"
                              "    \\| user-options: AppliesTo\\(csv\\) -> yes\n"
                              "(    \\|   [^\n]*\n)*"
                              "    \\| user-options: SupplyOptions[^\n]*\n"
                              "    \\| error code: read 0\n"
                              "(    \\|   [^\n]*\n)*"
                              "    \\| csv: Process\\(prices.csv, [^\n]*\\) -> a result\n"));
  // Checked apart from the pattern above, which starts only at the xml provider's answer for
  // prices.csv and so says nothing of the priorities.
  EXPECT_THAT(run.output, HasSubstr("| xml: GetPriority() -> 100"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, ReportsTheMessageThatComesWithTheErrorCode) {
  const fs::path folder = Scratch("declined");
  Write(folder / "broken.svg", "<svg width=120>\n</svg>\n");
  const HostRun run = RunHost({"--trace", PathArgument(folder / "broken.svg")});
  // The source could be read and was routed, so a provider that fails on its content does not
  // change the exit status; a source that cannot be read does, as the next test shows.
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("|   (xml) error code: set to 1: line 1, column 12: AttValue"));
  // The provider stays xml: it accepted the file and failed while working on it, so the report
  // shows an error and no result, and no other provider takes its place.
  EXPECT_THAT(run.output,
              ContainsPattern("  provider: xml\n"
                              "  options:  [^\n]*\n"
                              "  error:    line 1, column 12: AttValue: \" or ' expected\n"
                              "  result:   nothing\n"));
}

TEST(Application, RoutesFilesFromTheCommandLineAndReportsTheOnesItCannotRead) {
  const fs::path folder = Scratch("files");
  Write(folder / "feed.xml", "<feed xmlns='http://www.w3.org/2005/Atom' xml:lang='de'/>");
  Write(folder / "table.csv", "a;b\n1;2\n");
  // The missing file stands between two readable ones, so the check on table.csv shows that a
  // failure does not end the run.
  const HostRun run =
      RunHost({PathArgument(folder / "feed.xml"), PathArgument(folder / "missing.txt"),
               PathArgument(folder / "table.csv")});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  // A literal comparison, since a path may hold characters that a pattern would read as operators.
  EXPECT_THAT(run.output,
              HasSubstr("conduit-host: cannot read " + PathArgument(folder / "missing.txt") +
                        ": No such file or directory\n"));
  EXPECT_THAT(run.output, ContainsPattern("feed.xml [^\n]*\n  provider: xml\n"));
  EXPECT_THAT(run.output, ContainsPattern("table.csv [^\n]*\n  provider: csv\n"));
  // The built-in samples are used when no source is named; here they must stay out.
  EXPECT_THAT(run.output, Not(HasSubstr("badge.svg")));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, GivesStandardInputTheNameThatStdinNameSays) {
  // Three lines of 4 bytes make the 12 bytes in the heading, and the first line is the header,
  // which leaves 2 rows.
  const HostRun run = RunHost({"--stdin-name", "piped.csv", "-"}, "a,b\n1,2\n3,4\n");
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, ContainsPattern("\npiped.csv \\(12 bytes\\)\n  provider: csv\n"));
  EXPECT_THAT(run.output, HasSubstr("rows = \"2\""));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

#endif

// Something on the command line that names no readable file, and the system's reason for it.
struct UnreadableSource {
  // Becomes the name of the test case, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* argument;  // below the test's folder
  const char* reason;
};

// Must stay in the namespace of the type, where googletest finds it by argument-dependent lookup;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const UnreadableSource& source, std::ostream* out) { *out << source.name; }

// A new row adds both an argument to the shared run and a case that checks it. The reasons are
// expected in this wording on Windows too, as these tests are outside the Linux-only part.
const UnreadableSource kUnreadableSources[] = {
    {"Folder", "adir", "Is a directory"},
    {"Missing", "missing.txt", "No such file or directory"},
    {"InAMissingFolder", "nowhere/file.txt", "No such file or directory"},
};

const fs::path& UnreadableFolder() {
  static const fs::path folder = [] {
    const fs::path made = Scratch("unreadable");
    // The folder has to exist: on Linux a directory can be opened for reading and fails only when
    // it is read, which is another path than that of a missing file.
    fs::create_directories(made / "adir");
    Write(made / "list.txt", "one two\n");
    return made;
  }();
  return folder;
}

// One run with every unreadable source and a readable one last, shared by the cases.
const HostRun& UnreadableRun() {
  // Made by the first case that asks and kept for the rest, so the program runs once however many
  // rows there are. The cases must only read it.
  static const HostRun run = [] {
    std::vector<std::string> arguments;
    for (const UnreadableSource& source : kUnreadableSources)
      arguments.push_back(PathArgument(UnreadableFolder() / source.argument));
    arguments.push_back(PathArgument(UnreadableFolder() / "list.txt"));
    return RunHost(arguments);
  }();
  return run;
}

class UnreadableSources : public ::testing::TestWithParam<UnreadableSource> {};

TEST_P(UnreadableSources, AreReportedWithTheReasonAndTheOthersAreRouted) {
  const HostRun& run = UnreadableRun();
  // The status speaks for the whole run and cannot tell which source failed; the message with its
  // path and reason does that for this case.
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("conduit-host: cannot read " +
                                    PathArgument(UnreadableFolder() / GetParam().argument) + ": " +
                                    GetParam().reason + "\n"));
  EXPECT_THAT(run.output, ContainsPattern("list.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(OfEveryKind, UnreadableSources, ::testing::ValuesIn(kUnreadableSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Application, ReadsStandardInputAsOneSourceNamedDashInItsPlaceAmongTheFiles) {
  const fs::path folder = Scratch("stdin");
  Write(folder / "first.txt", "first\n");
  Write(folder / "last.txt", "last\n");
  // A carriage return and a Ctrl-Z, which a text-mode read on Windows would drop or stop at.
  const std::string input = "one two\r\nthree\x1A four\n";
  const HostRun run =
      RunHost({PathArgument(folder / "first.txt"), "-", PathArgument(folder / "last.txt")}, input);
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // The dash must begin a line, and `[\s\S]` spans line ends, so this fixes the order first, dash,
  // last. The input has 21 bytes: without the carriage return the heading would say 20, and a read
  // that stopped at the Ctrl-Z would give at most 14.
  EXPECT_THAT(run.output, ContainsPattern("first.txt [^\n]*\n([\\s\\S]*\n)?- \\(" +
                                          std::to_string(input.size()) +
                                          " bytes\\)\n  provider: text\n[\\s\\S]*last.txt "));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, ReadsAnEmptyStandardInputAsAnEmptySource) {
  const HostRun run = RunHost({"-"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\n- (0 bytes)\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, VersionPrintsTheProjectsVersion) {
  const HostRun run = RunHost({"--version"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // Equality, not a search: the version line is all that may be printed. CONDUIT_VERSION has to be
  // a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(run.output, "conduit-host " CONDUIT_VERSION "\n");
}

TEST(Application, ListsThePlugInsWithTheirImplementationsAndClasses) {
  const HostRun run = RunHost({});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  // ` +` accepts any padding between the columns. The number of the Conduit plug-in is fixed at 1,
  // while that of the text provider below is left open.
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("conduit") +
                                          " +plug-in 1, 5 implementations, 4 classes\n"));
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("text-provider") +
                                          " +plug-in [0-9]+, 2 implementations, 1 class\n"));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n  options:  none"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, FailsWithoutTheConduitModule) {
  const fs::path folder = Scratch("no-conduit");
  // With one working plug-in in the folder, the failure can be put down to the absent Conduit
  // module and not to an empty folder.
  fs::copy_file(BuildBin() / "plugins" / ModuleFile("text-provider"),
                folder / ModuleFile("text-provider"));
  const HostRun run = RunHost({"--plugins", PathArgument(folder)});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the Conduit module is not among the plug-ins"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, FailsForAPlugInFolderThatDoesNotExist) {
  const HostRun run = RunHost({"--plugins", PathArgument(BuildBin() / "no-such-folder")});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, ContainsPattern("cannot read the plug-in folder [^\n]*no-such-folder: "
                                          "No such file or directory\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, TakesAnAbsolutePathForAFileNotAnOption) {
  const fs::path folder = Scratch("absolute");
  Write(folder / "list.txt", "one two\n");
  const HostRun run = RunHost({PathArgument(folder / "list.txt")});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, ContainsPattern("list.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(Application, HelpPrintsTheUsageAndSucceeds) {
  // `--probe ` ends in a space, so it does not match --probe-timeout, --probe-jobs or
  // --probe-batch; it only rules out a bare --probe in the usage.
  const HostRun run = RunHost({"--help"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, AllOf(HasSubstr("Usage: conduit-host"), HasSubstr("--rescan"),
                                HasSubstr("--probe-timeout SECONDS"), HasSubstr("--probe-jobs N"),
                                HasSubstr("--probe-batch N"), Not(HasSubstr("--probe ")),
                                HasSubstr("--option PROVIDER.NAME=VALUE"), HasSubstr("--json"),
                                HasSubstr("--explain"), HasSubstr("--version")));
}

// The message is searched for as a part of the output, so a row may give just its telling end,
// such as `at most 86400, not "nan"`.
struct BadArguments {
  std::vector<std::string> arguments;
  std::string message;
};

// The suite has no name generator, so its cases are only numbered; the printed arguments tell
// which one failed.
void PrintTo(const BadArguments& bad, std::ostream* out) {
  for (const std::string& argument : bad.arguments) *out << argument << " ";
}

class ApplicationArguments : public ::testing::TestWithParam<BadArguments> {};

// Status 2 marks a refused command line, and that includes a sample or module that validate cannot
// read, whereas an unreadable source to route gives 1. The longest number a message may quote is
// the seed's upper bound with 20 digits, hence the limit of 21 below.
TEST_P(ApplicationArguments, AreRefusedInTheProgramsOwnWordsWithTheUsage) {
  const HostRun run = RunHost(GetParam().arguments);
  EXPECT_TRUE(run.Exited(2)) << run.output;
  EXPECT_THAT(run.output, AllOf(StartsWith("conduit-host: "), HasSubstr(GetParam().message),
                                HasSubstr("Usage: conduit-host")));
  // No bound as the machine writes it, such as the largest double's 309 digits.
  EXPECT_THAT(run.output, Not(ContainsPattern("[0-9]{21}"))) << run.output;
}

// A module that exists, so that a refused validate command is refused for the option under test
// and not for its module.
const std::string& AModule() {
  static const std::string module = PathArgument(BuildBin() / "plugins" / ModuleFile("conduit"));
  return module;
}

const std::string& Missing() {
  static const std::string missing = PathArgument(BuildBin() / "no-such-file");
  return missing;
}

// Several values lie just outside their range, such as 0 jobs or strictness 11. "nan" has its own
// row because every ordered comparison with it is false, so a check for values that are too small
// or too large would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Wrong, ApplicationArguments,
    ::testing::Values(
        BadArguments{{"--verbose"}, "unknown option \"--verbose\""},
        BadArguments{{"--plugins"}, "--plugins needs a DIR after it"},
        BadArguments{{"--probe-timeout", "0"},
                     "--probe-timeout: a number of seconds above 0 and at most 86400, not \"0\""},
        BadArguments{{"--probe-timeout", "soon"},
                     "--probe-timeout: a number of seconds above 0 and at most 86400, not "
                     "\"soon\""},
        BadArguments{{"--probe-timeout", "1e300"}, "at most 86400, not \"1e300\""},
        BadArguments{{"--probe-timeout", "nan"}, "at most 86400, not \"nan\""},
        BadArguments{{"-", "-"}, "standard input (-) can be read only once"},
        BadArguments{{"--probe-jobs", "0"},
                     "--probe-jobs: a whole number from 1 to 256, not \"0\""},
        BadArguments{{"--probe-batch", "0"},
                     "--probe-batch: a whole number from 1 to 1048576, not \"0\""},
        BadArguments{{"--stdin-name", "table.csv"}, "--stdin-name names standard input"},
        BadArguments{{"--stdin-name", "", "-"}, "--stdin-name: a name cannot be empty"},
        // Every form that is refused: UserOptionsTest.cpp.
        BadArguments{{"--option", "csv"}, "--option: expected provider.name=value, not \"csv\""},
        BadArguments{{"new"}, "new needs what to make: provider or supplier"},
        BadArguments{{"new", "widget", "x"}, "new makes a provider or a supplier, not \"widget\""},
        BadArguments{{"new", "provider"}, "new provider needs a NAME"},
        BadArguments{{"new", "provider", "json", "dir", "more"},
                     "\"more\" is one argument too many"},
        BadArguments{{"validate"}, "validate needs at least one MODULE"},
        BadArguments{{"validate", "--strictness", "11", AModule()},
                     "--strictness: a whole number from 1 to 10, not \"11\""},
        BadArguments{{"validate", "--seconds", "0", AModule()},
                     "--seconds: a number of seconds above 0 and at most 86400, not \"0\""},
        BadArguments{{"validate", "--seed", "-1", AModule()},
                     "--seed: a whole number from 0 to 18446744073709551615, not \"-1\""},
        BadArguments{{"validate", "--only", "speed", AModule()},
                     "--only: no check is named \"speed\" (a check is loading, effects, "
                     "references, results, ranking, options, sources, heap, memory, random or "
                     "mutations)"},
        BadArguments{
            {"validate", "--sample", Missing(), AModule()},
            "--sample: cannot read the sample " + Missing() + ": No such file or directory"},
        BadArguments{{"validate", "--sample"}, "--sample needs a FILE after it"},
        BadArguments{{"validate", Missing()},
                     "cannot read the module " + Missing() + ": No such file or directory"},
        BadArguments{{"validate", "--fast", AModule()}, "unknown option \"--fast\""}));

// A module after a sample is a module: the sample takes one file.
TEST(Validate, TakesOneFilePerSample) {
  // One sample is followed by two modules. If --sample took more than one file, the modules would
  // count as samples; the total of 2 and the loading failure reported for the second show that
  // both were validated.
  const fs::path sample = Scratch("one-sample") / "notes.txt";
  Write(sample, "a note\n");
  const std::string broken =
      PathArgument(BuildBin() / "test-plugins" / ModuleFile("without-getplugin"));
  const HostRun run = RunHost(
      {"validate", "--strictness", "1", "--sample", PathArgument(sample), AModule(), broken});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr(broken + ": loading: ")) << run.output;
  EXPECT_THAT(run.output, HasSubstr(": 2 modules at strictness 1: ")) << run.output;
}

}  // namespace
}  // namespace conduit::test
