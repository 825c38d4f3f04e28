// conduit-host --json: the report as one JSON object a line, for scripts, with the schema of
// docs/app.md. Nothing but those lines is printed, on stdout or stderr.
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
using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A line without a type shows up as "(none)" in its place, so a comparison of the whole sequence
// still points at it.
std::vector<std::string> TypesOf(const std::vector<Json>& lines) {
  std::vector<std::string> types;
  for (const Json& line : lines) types.push_back(line.value("type", "(none)"));
  return types;
}

TEST(JsonReport, TellsTheFolderThePlugInsEachSourceAndTheLedgerALineEach) {
  // The folder holds two modules that load, conduit and text-provider, and one that is refused,
  // without-getplugin. That gives one "left-out" and two "plugin" lines below.
  const fs::path plugIns = PlugInFolder("json", {"text-provider"}, {"without-getplugin"});
  const fs::path folder = Scratch("json-sources");
  Write(folder / "list.txt", "one two\nthree\n");
  const std::string missing = app::PathToUtf8(folder / "missing.txt");
  const HostRun run = RunHost({"--json", "--plugins", app::PathToUtf8(plugIns),
                               app::PathToUtf8(folder / "list.txt"), missing});
  // A source that cannot be read fails the run, before a module left out does.
  EXPECT_TRUE(run.Exited(1)) << run.output;

  const std::vector<Json> lines = JsonLines(run.output);
  // ElementsAre fixes both the order and the number of lines: the folder first, then its modules,
  // then the sources in the order of the arguments, and the ledger last.
  EXPECT_THAT(TypesOf(lines), ElementsAre("folder", "left-out", "plugin", "plugin", "source",
                                          "unreadable", "ledger"))
      << run.output;
  // Fatal, unlike the check above, because the indexing that follows would run past the end of a
  // shorter vector.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0],
            Json({{"type", "folder"}, {"path", app::PathToUtf8(plugIns)}, {"reason", nullptr}}));
  // The host reports the resolved path, so the expected one is resolved too; otherwise a symbolic
  // link on the way to the build folder would make them differ.
  EXPECT_EQ(lines[1]["path"],
            app::PathToUtf8(fs::weakly_canonical(plugIns / ModuleFile("without-getplugin"))));
  EXPECT_EQ(lines[1]["reason"], "it does not export GetPlugIn");
  // The path is taken from the line itself, so this comparison leaves its value open while it
  // still fixes the other values and refuses an additional key.
  EXPECT_EQ(lines[2], Json({{"type", "plugin"},
                            {"file", ModuleFile("conduit")},
                            {"path", lines[2]["path"]},
                            {"id", 1},
                            {"implementations", 5},
                            {"classes", 4}}));
  EXPECT_EQ(lines[3]["file"], ModuleFile("text-provider"));

  const Json& source = lines[4];
  EXPECT_EQ(source["name"], app::PathToUtf8(folder / "list.txt"));
  // "one two\n" is 8 bytes and "three\n" is 6, which makes 14; the two line ends give the "lines"
  // attribute its value "2" below.
  EXPECT_EQ(source["bytes"], 14);
  EXPECT_EQ(source["provider"], "text");
  EXPECT_EQ(source["ran"], true);
  // An empty object and null are different answers here: a provider without options has {}, while
  // a supplier or an error that does not exist is null.
  EXPECT_EQ(source["defaults"], Json::object());
  EXPECT_EQ(source["supplier"], nullptr);
  EXPECT_EQ(source["options"], Json::object());
  EXPECT_EQ(source["error"], nullptr);
  EXPECT_EQ(source["result"]["kind"], "attributes");
  EXPECT_EQ(source["result"]["attributes"][0],
            Json({{"name", "lines"}, {"value", "2"}, {"uri", nullptr}}));
  EXPECT_FALSE(source.contains("ranking"));

  EXPECT_EQ(
      lines[5],
      Json({{"type", "unreadable"}, {"name", missing}, {"reason", "No such file or directory"}}));
  EXPECT_EQ(lines[6]["balanced"], true);
  EXPECT_EQ(lines[6]["live_allocations"], 0);
  EXPECT_EQ(lines[6]["live_objects"], 0);
  EXPECT_EQ(lines[6]["bad_deletes"], 0);
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(JsonReport, TellsEachCallOfTheTraceWithItsSourceAndWhoMadeIt) {
  const fs::path& plugIns = ReportPlugIns();
  const fs::path folder = Scratch("json-trace-sources");
  Write(folder / "list.txt", "one\n");
  const std::string list = app::PathToUtf8(folder / "list.txt");
  const HostRun run = RunHost({"--json", "--trace", "--plugins", app::PathToUtf8(plugIns), list});
  EXPECT_TRUE(run.Exited(0)) << run.output;

  const std::vector<Json> calls = LinesOf(JsonLines(run.output), "call");
  // Compares whole objects, so a call with one key more or one value changed does not match. Where
  // the call stands in the trace is not checked.
  const auto has = [&](const Json& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  };
  // The fields that the expected calls share. update() adds to a copy and replaces a key already
  // there, as `reason` does with the null caller.
  const Json base = {{"type", "call"}, {"source", list}, {"caller", nullptr}};
  Json priority = base;
  // Answers are told as text: the priority is the string "10", not the number.
  priority.update({{"subject", "decliner"}, {"call", "GetPriority()"}, {"answer", "10"}});
  EXPECT_TRUE(has(priority)) << run.output;
  // Made by the decliner while the broker asked it: marked with its name.
  Json reason = base;
  // list.txt does not end in .take, so the decliner refuses it and sets the error code while it is
  // being asked.
  reason.update({{"caller", "decliner"},
                 {"subject", "error code"},
                 {"call", "set to 1: it takes only *.take"},
                 {"answer", nullptr}});
  EXPECT_TRUE(has(reason)) << run.output;
  Json rewind = base;
  rewind.update({{"subject", "stream " + list}, {"call", "rewound"}, {"answer", nullptr}});
  EXPECT_TRUE(has(rewind)) << run.output;
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(JsonReport, TellsAFolderThatCannotBeReadAndAMissingBrokerAsFailures) {
  const std::string nowhere = app::PathToUtf8(BuildBin() / "no-such-folder");
  const HostRun run = RunHost({"--json", "--plugins", nowhere});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  const std::vector<Json> lines = JsonLines(run.output);
  // The run fails, yet the ledger line still closes the report, so the balance can be checked
  // after a failure as well.
  EXPECT_THAT(TypesOf(lines), ElementsAre("folder", "failure", "ledger")) << run.output;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            Json({{"type", "folder"}, {"path", nowhere}, {"reason", "No such file or directory"}}));
  EXPECT_EQ(lines[1], Json({{"type", "failure"},
                            {"message", "the Conduit module is not among the plug-ins"}}));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

#if !defined(_WIN32)
// The xml and csv samples are Linux-only, and only Linux file names may be any bytes.

TEST(JsonReport, TellsTheOptionsWhereTheyCameFromAndTheAttributesWithTheirNamespaces) {
  // Has to be set before RunHost, since the host must find the variable when it starts.
  const ScopedVariable settings("CONDUIT_OPTIONS", "csv.header=no");
  // Neither a source nor a plug-in folder is named, so the three sources expected below are the
  // ones the host takes by itself.
  const HostRun run = RunHost({"--json"});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  const std::vector<Json> sources = LinesOf(JsonLines(run.output), "source");
  ASSERT_EQ(sources.size(), 3u) << run.output;
  // The name keeps its prefix as written, and the namespace that the prefix stands for is told
  // apart from it in "uri".
  EXPECT_EQ(sources[0]["result"]["attributes"][3], Json({{"name", "xlink:title"},
                                                         {"value", "build passing"},
                                                         {"uri", "http://www.w3.org/1999/xlink"}}));
  EXPECT_EQ(sources[1]["provider"], "csv");
  EXPECT_EQ(sources[1]["defaults"],
            Json({{"delimiter", ";"}, {"header", "yes"}, {"quotes", "yes"}}));
  EXPECT_EQ(sources[1]["supplier"], "user-options");
  // csv.header=no changes one default, "header" from yes to no. The delimiter and the quotes keep
  // their defaults, so "options" is the merged result and "supplier" names who changed it.
  EXPECT_EQ(sources[1]["options"], Json({{"delimiter", ";"}, {"header", "no"}, {"quotes", "yes"}}));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

TEST(JsonReport, StaysJsonForAFileNameThatIsNotUtf8) {
  // Latin-1, as an old file system may hold it; the bad byte becomes U+FFFD.
  const std::string name = app::PathToUtf8(Scratch("json-bytes")) + "/caf\xE9.txt";
  // The file is never created, so the host reports it as unreadable and exits with 1. The name
  // still has to come out as valid UTF-8: the parser in JsonLines refuses a raw \xE9 byte, which
  // would fail the test there.
  const HostRun run = RunHost({"--json", name});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  const std::vector<Json> unreadable = LinesOf(JsonLines(run.output), "unreadable");
  ASSERT_EQ(unreadable.size(), 1u) << run.output;
  // EF BF BD is U+FFFD in UTF-8. Only the end of the name is compared, because the scratch folder
  // stands before it.
  EXPECT_THAT(unreadable[0]["name"].get<std::string>(), HasSubstr("/caf\xEF\xBF\xBD.txt"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

#endif

}  // namespace
}  // namespace conduit::test
