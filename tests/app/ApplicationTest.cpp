// conduit-host run as a user runs it: its output, its exit status, and the ledger it checks at
// exit after every plug-in is unloaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/application/PlugInModule.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

struct HostRun {
  int status;
  std::string output;  // stdout and stderr together
};

// Runs with no user settings but `settings`, the command-line values that the option supplier
// reads from $CONDUIT_OPTIONS.
HostRun RunHost(const std::string& arguments, const std::string& settings = "") {
  const std::string command = "env -u CONDUIT_OPTIONS CONDUIT_OPTIONS_FILE= " +
                              (settings.empty() ? "" : "CONDUIT_OPTIONS='" + settings + "' ") +
                              host::ExecutableDirectory() + "conduit-host " + arguments + " 2>&1";
  HostRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const fs::path& BuildBin() {
  static const fs::path bin = fs::path(host::ExecutableDirectory());
  return bin;
}

// A folder of its own for a test, emptied first.
fs::path Scratch(const std::string& name) {
  const fs::path folder = BuildBin() / ("app-test-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The build's plug-in folder, copied, with `extra` files added.
fs::path PlugInsWith(const std::string& name, const std::vector<std::string>& extra) {
  const fs::path folder = Scratch(name);
  for (const auto& entry : fs::directory_iterator(BuildBin() / "plugins")) {
    fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  for (const std::string& file : extra) {
    if (fs::exists(BuildBin() / file)) {
      fs::copy_file(BuildBin() / file, folder / file);
    } else {
      Write(folder / file, "not a module\n");
    }
  }
  return folder;
}

TEST(Application, RoutesTheBuiltInSamplesToTheirProvidersWithTheirOptions) {
  const HostRun run = RunHost("");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, ContainsRegex("badge.svg [^\n]*\n  provider: xml\n"));
  EXPECT_THAT(run.output, HasSubstr("xlink:title = \"build passing\"  {http://www.w3.org/1999/xlink}"));
  EXPECT_THAT(run.output,
              ContainsRegex("prices.csv [^\n]*\n  provider: csv\n  options:  "
                            "\\{delimiter=\";\", header=\"yes\"\\} \\(the provider's defaults\\)"));
  EXPECT_THAT(run.output, HasSubstr("columns = \"3\""));
  EXPECT_THAT(run.output, ContainsRegex("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_THAT(run.output, HasSubstr("Host ledger at exit: balanced"));
}

TEST(Application, UserSettingsGoOverTheDefaults) {
  const HostRun run = RunHost("", "csv.header=no");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("options:  {delimiter=\";\", header=\"no\"} (from option "
                                    "supplier user-options, in place of the defaults "
                                    "{delimiter=\";\", header=\"yes\"})"));
  EXPECT_THAT(run.output, HasSubstr("rows = \"4\""));
}

TEST(Application, SkippingSuppliersLeavesTheDefaults) {
  const HostRun run = RunHost("--skip-suppliers", "csv.header=no");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("options:  {delimiter=\";\", header=\"yes\"} (the provider's "
                                    "defaults, suppliers skipped)"));
  EXPECT_THAT(run.output, HasSubstr("rows = \"3\""));
}

TEST(Application, TraceShowsTheBrokersDecisionsInOrder) {
  const HostRun run = RunHost("--trace", "csv.header=no");
  EXPECT_EQ(run.status, 0) << run.output;
  // For the table: the xml provider declines, the source is rewound and the error code read
  // before the csv provider is asked; then the defaults, the supplier, and the provider's work.
  EXPECT_THAT(run.output,
              ContainsRegex("\\| xml: CanHandle\\(prices.csv\\) -> no\n"
                            "    \\| stream prices.csv: rewound\n"
                            "    \\| error code: read 0\n"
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
  EXPECT_THAT(run.output, HasSubstr("| xml: GetPriority() -> 100"));
}

TEST(Application, ReportsTheMessageThatComesWithTheErrorCode) {
  const fs::path folder = Scratch("declined");
  Write(folder / "broken.svg", "<svg width=120>\n</svg>\n");
  const HostRun run = RunHost("--trace " + (folder / "broken.svg").string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("|   (xml) error code: set to 1: line 1, column 12: AttValue"));
  EXPECT_THAT(run.output, ContainsRegex("  provider: xml\n"
                                        "  options:  [^\n]*\n"
                                        "  error:    line 1, column 12: AttValue: \" or ' expected\n"
                                        "  result:   nothing\n"));
}

TEST(Application, RoutesFilesFromTheCommandLineAndReportsTheOnesItCannotRead) {
  const fs::path folder = Scratch("files");
  Write(folder / "feed.xml", "<feed xmlns='http://www.w3.org/2005/Atom' xml:lang='de'/>");
  Write(folder / "table.csv", "a;b\n1;2\n");
  const HostRun run = RunHost((folder / "feed.xml").string() + " " + (folder / "missing.txt").string() +
                          " " + (folder / "table.csv").string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("conduit-host: cannot read " + (folder / "missing.txt").string()));
  EXPECT_THAT(run.output, ContainsRegex("feed.xml [^\n]*\n  provider: xml\n"));
  EXPECT_THAT(run.output, ContainsRegex("table.csv [^\n]*\n  provider: csv\n"));
  EXPECT_THAT(run.output, Not(HasSubstr("badge.svg")));
  EXPECT_THAT(run.output, HasSubstr("Host ledger at exit: balanced"));
}

TEST(Application, ReportsBrokenPlugInsAndRunsWithTheOthers) {
  const fs::path folder = PlugInsWith("broken", {"broken.so", "module_without_export.so"});
  const HostRun run = RunHost("--plugins " + folder.string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, AllOf(ContainsRegex("cannot load plug-in [^\n]*broken.so: "),
                                ContainsRegex("module_without_export.so: it does not export "
                                              "GetPlugIn")));
  EXPECT_THAT(run.output, ContainsRegex("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_THAT(run.output, HasSubstr("Host ledger at exit: balanced"));
}

TEST(Application, FailsWithoutTheConduitModule) {
  const fs::path folder = Scratch("no-conduit");
  fs::copy_file(BuildBin() / "plugins" / "text-provider.so", folder / "text-provider.so");
  const HostRun run = RunHost("--plugins " + folder.string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the Conduit module is not among the plug-ins"));
}

TEST(Application, FailsForAPlugInFolderThatDoesNotExist) {
  const HostRun run = RunHost("--plugins " + (BuildBin() / "no-such-folder").string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("cannot read the plug-in folder"));
}

struct BadArguments {
  const char* arguments;
  const char* message;
};

class ApplicationArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(ApplicationArguments, AreRefusedWithTheUsage) {
  const HostRun run = RunHost(GetParam().arguments);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_THAT(run.output, AllOf(HasSubstr(GetParam().message), HasSubstr("Usage: conduit-host")));
}

INSTANTIATE_TEST_SUITE_P(Wrong, ApplicationArguments,
                         ::testing::Values(BadArguments{"--verbose", "unknown option --verbose"},
                                           BadArguments{"--plugins", "--plugins needs a folder"}));

}  // namespace
