// How modules join conduit-host: broken modules are left out with one line each and the others
// run; the cache of known plug-ins and the dead-man's pedal keep what the probes and crashes
// found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "HostRun.h"
#include "discovery/Discovery.h"
#include "discovery/PathText.h"

namespace conduit::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// One row of the table below: a file to put in the plug-in folder and the line it must earn. The
// reason is spliced unescaped into a larger pattern, so literal brackets and parentheses need a
// backslash, while a bar separates wordings that are equally acceptable.
struct BrokenModule {
  std::string file;
  std::string reason;  // a regular expression of what the line says after the file's name
};

// GoogleTest finds this by argument-dependent lookup and names a parameter by its file in its
// messages, rather than dumping the struct's bytes.
void PrintTo(const BrokenModule& module, std::ostream* out) { *out << module.file; }

// A copy of a good module cut to half its size, as an interrupted copy leaves it.
void WriteTruncatedModule(const fs::path& file) {
  // The front half survives, so the file still begins as a module does and the fault shows only
  // once its headers or its size are checked.
  const std::string whole = Read(BuildBin() / "plugins" / ModuleFile("text-provider"));
  Write(file, whole.substr(0, whole.size() / 2));
}

#if defined(_WIN32)
const char* const kNotAModule = "it is not a Windows module binary, or it is damaged";
const char* const kCrash = "it crashed the probe: exception 0xC0000005|it cannot be loaded";
// The Windows C runtime ends an aborted process with exit status 3, so there is no exception code
// to match here.
const char* const kAbort = "the probe ended with exit status 3 before it answered";
#else
const char* const kNotAModule = "it is not an ELF module binary";
// Under AddressSanitizer the crash is reported by the sanitizer, which then exits.
const char* const kCrash =
    "it crashed the probe: signal 11 \\(SIGSEGV|the probe ended with exit status 1 before it "
    "answered";
// The pattern stops at the signal's name, leaving open whatever follows it inside the parentheses.
const char* const kAbort = "it crashed the probe: signal 6 \\(SIGABRT";
#endif

// Read twice: by BrokenRun() to fill the folder and by the suite below to make one case for each
// row. A new row therefore needs its file either built among the test plug-ins or made by hand in
// BrokenRun().
const std::vector<BrokenModule>& AllBrokenModules() {
  static const std::vector<BrokenModule> modules = [] {
    // The path expected of deep-nesting shows where the limit bites: the root object is level 1,
    // the classes array level 2, classes[0] level 3, and six more [0] reach level 9, the first
    // beyond 8.
    std::vector<BrokenModule> all = {
        {ModuleFile("truncated"),
         "it is truncated|its headers are damaged or truncated|it is not a Windows module binary"},
        {ModuleFile("notes"), kNotAModule},
        {ModuleFile("without-getplugin"), "it does not export GetPlugIn"},
        {ModuleFile("crash-in-static-init"), kCrash},
        {ModuleFile("abort-in-registration"), kAbort},
        {ModuleFile("hang-in-startup"), "it did not answer the probe within 2 s"},
        {ModuleFile("not-json"), "its metadata: not JSON: parse error at line 4"},
        {ModuleFile("unknown-role"),
         "its metadata: class 0x7E600 \\(\"unknown-role\"\\): unknown role \"filter\""},
        {ModuleFile("unregistered-implementation"),
         "class 0x7E700 \\(\"unregistered-implementation\"\\) binds the interface 0x1AA02 to the "
         "implementation 0x7E709, which the module does not register"},
        {ModuleFile("twin-of-text"),
         "class 0x2B300 \\(\"twin-of-text\"\\) is already defined by .*" +
             ModuleFile("text-provider") + ", which was loaded first"},
        {ModuleFile("deep-nesting"),
         "its metadata: classes\\[0\\](\\[0\\]){6}: it nests deeper than 8 levels of arrays and "
         "objects"},
        // Both sort before the Conduit module, which is examined first all the same.
        {ModuleFile("a-takes-the-broker-class"),
         "its metadata: class 0x1AA01 \\(\"takes-the-broker-class\"\\) has an ID in the block "
         "0x1AA reserved for the Conduit module, [^\n]*" +
             ModuleFile("conduit") + "$"},
        {ModuleFile("a-registers-a-host-id"),
         "it registers the implementation 0x123, in the block 0x1 reserved for the host$"},
        // Entries named like a module that are none.
        {ModuleFile("folder"), "it is a folder, not a module$"},
    };
#if !defined(_WIN32)
    all.push_back({ModuleFile("dangling"), "it is a symbolic link to nothing$"});
    all.push_back({ModuleFile("pipe"), "it is not a regular file$"});
    all.push_back({ModuleFile("unreadable"), "cannot open it: Permission denied$"});
#endif
    return all;
  }();
  return modules;
}

// One run over a folder with every broken module beside the good ones, shared by the tests.
const HostRun& BrokenRun() {
  // The host runs once, at the first call, and later callers read the same output. The module that
  // hangs thus costs its timeout once, not once for each case.
  static const HostRun run = [] {
    // This module joins the host and only earns a warning, so it has no row in the table and is
    // added by name.
    std::vector<std::string> testPlugIns = {ModuleFile("extra-implementation")};
    for (const BrokenModule& module : AllBrokenModules()) {
      // Rows without a built file, such as truncated, notes and folder, are passed over here and
      // made by hand below.
      if (fs::exists(BuildBin() / "test-plugins" / module.file)) testPlugIns.push_back(module.file);
    }
    // The folder has to be filled before the steps below, which write into it and copy its
    // text-provider.
    const fs::path folder = PlugInsWith("broken", testPlugIns);
    WriteTruncatedModule(folder / ModuleFile("truncated"));
    Write(folder / ModuleFile("notes"), "Not a module, just a note.\n");
    fs::create_directory(folder / ModuleFile("folder"));
#if !defined(_WIN32)
    fs::create_symlink(folder / "nowhere", folder / ModuleFile("dangling"));
    // A plain open of a pipe for reading waits for a writer, and none ever comes here, so the
    // file's type has to be found out without such an open.
    mkfifo((folder / ModuleFile("pipe")).c_str(), 0600);
    // A copy of a good module, so that its permissions are the only thing wrong with it. They are
    // taken away after the copy is complete.
    fs::copy_file(folder / ModuleFile("text-provider"), folder / ModuleFile("unreadable"));
    fs::permissions(folder / ModuleFile("unreadable"), fs::perms::none);
#endif
    // The timeout of 2 must agree with "within 2 s" in the row for hang-in-startup. The cache
    // folder is this run's own, apart from those of the other tests.
    return RunHost({"--plugins", app::PathToUtf8(folder), "--cache",
                    app::PathToUtf8(Scratch("broken-cache")), "--probe-timeout", "2"});
  }();
  return run;
}

class BrokenModules : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModules, GetOneLineThatNamesTheFileAndTheReason) {
#if !defined(_WIN32)
  // Permission bits do not stop the superuser, so the copy would open and the expected "Permission
  // denied" would never be printed.
  if (GetParam().file == ModuleFile("unreadable") && geteuid() == 0) {
    GTEST_SKIP() << "root reads a file that nobody may read";
  }
#endif
  const std::string line = LeftOutLine(BrokenRun().output, GetParam().file);
  ASSERT_THAT(line, Not(IsEmpty())) << BrokenRun().output;
  // The parentheses hold the alternatives together: without them the file's name would belong to
  // the first wording only, and any other could match alone. A reason that ends in $ must also end
  // the line.
  EXPECT_THAT(line, ContainsPattern(GetParam().file + ": (" + GetParam().reason + ")")) << line;
}

INSTANTIATE_TEST_SUITE_P(OfEveryKind, BrokenModules, ::testing::ValuesIn(AllBrokenModules()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a case's
                           // name, and no duplicates: not-json.dll becomes notjson. Two files that
                           // differ only in hyphens or in what follows the first dot would clash.
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           std::erase(name, '-');
                           return name;
                         });

// Exit status 3 stands for a run that finished with some modules left out. The Conduit module is
// still plug-in 1 although two broken modules sort before it, so a module that is left out uses up
// no number.
TEST(BrokenModulesRun, LeaveTheOthersRunningAndTheStatusSaysSomeWereLeftOut) {
  const HostRun& run = BrokenRun();
  EXPECT_TRUE(run.Exited(3)) << run.output;
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("conduit") + " +plug-in 1, "));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_THAT(run.output, ContainsPattern(ModuleFile("extra-implementation") + " +plug-in [0-9]+"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

// The test above shows the same module listed with a plug-in number, so the warning does not keep
// it out.
TEST(BrokenModulesRun, AnImplementationThatNoClassBindsIsAWarningOnly) {
  const HostRun& run = BrokenRun();
  EXPECT_THAT(run.output,
              ContainsPattern("conduit-host: warning: [^\n]*" + ModuleFile("extra-implementation") +
                              ": the implementation 0x7E903 is registered, but no class of its "
                              "metadata binds it\n"));
}

// The copy's name sorts before the Conduit module's, which sets the two orders against each other:
// numbering by order of examination would make the Conduit module plug-in 1, but it must be 2.
TEST(Discovery, ListsAndNumbersTheModulesInNameOrderThoughTheConduitModuleIsExaminedFirst) {
  const fs::path folder = PlugInFolder("name-order", {}, {});
  fs::copy_file(BuildBin() / "plugins" / ModuleFile("text-provider"),
                folder / ModuleFile("a-text-provider"));
  const HostRun run = RunHost({"--plugins", app::PathToUtf8(folder)});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output,
              ContainsPattern("\n  " + ModuleFile("a-text-provider") + " +plug-in 1, [^\n]*\n  " +
                              ModuleFile("conduit") + " +plug-in 2, "));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}

#if defined(_WIN32)
// Windows' file names are the same whatever their case: CONDUIT.DLL is the Conduit module.
TEST(Discovery, TakesModuleNamesWithoutRegardToCaseOnWindows) {
  // The files are copied one by one because the case of their names is what is tested. Both must
  // join and be listed with their names as spelled on disk.
  const fs::path folder = Scratch("upper-case");
  fs::copy_file(BuildBin() / "plugins" / "conduit.dll", folder / "CONDUIT.DLL");
  fs::copy_file(BuildBin() / "plugins" / "text-provider.dll", folder / "A-Text-Provider.Dll");
  const HostRun run = RunHost({"--plugins", app::PathToUtf8(folder)});
  EXPECT_TRUE(run.Exited(0)) << run.output;
  EXPECT_THAT(run.output, ContainsPattern("\n  A-Text-Provider.Dll +plug-in 1, [^\n]*\n  "
                                          "CONDUIT.DLL +plug-in 2, "));
  EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(run)) << run.output;
}
#endif

// The validator is given the module directly, with no plug-in folder. Exit status 1 together with
// the message shows that it reported the nesting and ended by itself rather than crashing on it.
TEST(Discovery, TheValidatorSurvivesMetadataNestedTooDeep) {
  const HostRun run = RunHost(
      {"validate", app::PathToUtf8(BuildBin() / "test-plugins" / ModuleFile("deep-nesting"))});
  EXPECT_TRUE(run.Exited(1)) << run.output;
  EXPECT_THAT(run.output, HasSubstr("it nests deeper than 8 levels of arrays and objects"));
}

// The runs share one cache folder and depend on their order, since each finds what the earlier
// ones stored.
TEST(KnownPlugIns, KeepAProbesVerdictUntilRescanOrTheModuleChanges) {
  const fs::path folder = PlugInsWith("known", {ModuleFile("abort-in-registration")});
  const fs::path module = folder / ModuleFile("abort-in-registration");
  const std::vector<std::string> arguments = {"--plugins", app::PathToUtf8(folder), "--cache",
                                              app::PathToUtf8(Scratch("known-cache"))};
  // Sought as plain text, not as a pattern, so its parentheses stay unescaped.
  const char* const kRemembered = "(known from an earlier run; --rescan probes it again)";
  // Runs the host with the shared arguments followed by the extra ones, and returns the line about
  // the aborting module. Each run must also leave that module out and still serve notes.txt,
  // whether the verdict is new or remembered.
  const auto reasonOf = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), arguments.begin(), arguments.end());
    const HostRun run = RunHost(extra);
    EXPECT_TRUE(run.Exited(3)) << run.output;
    EXPECT_THAT(run.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
    return LeftOutLine(run.output, ModuleFile("abort-in-registration"));
  };

  // The cache starts without a verdict, so the first run probes and the second remembers. A rescan
  // probes again and stores its verdict anew, which the fourth run shows by remembering it.
  EXPECT_THAT(reasonOf({}), Not(HasSubstr(kRemembered)));
  EXPECT_THAT(reasonOf({}), HasSubstr(kRemembered));
  EXPECT_THAT(reasonOf({"--rescan"}), Not(HasSubstr(kRemembered)));
  EXPECT_THAT(reasonOf({}), HasSubstr(kRemembered));
  // Seven bytes added at the end change the file's size but not the code before them, so the
  // module counts as changed. The temporary stream closes at the end of this statement, before the
  // next run starts.
  std::ofstream(module, std::ios::binary | std::ios::app) << "rebuilt";
  EXPECT_THAT(reasonOf({}), Not(HasSubstr(kRemembered)));
}

#if !defined(_WIN32)
TEST(KnownPlugIns, KeepNoModuleWhoseNameIsNotUtf8AndLetItJoinAtEveryRun) {
  // A name of ISO-8859-1 bytes, which JSON cannot hold.
  const std::string name = "caf\xe9.so";
  const fs::path folder = PlugInFolder("not-utf8", {}, {});
  fs::copy_file(BuildBin() / "plugins" / ModuleFile("text-provider"), folder / name);
  const fs::path cache = Scratch("not-utf8-cache");
  // The second run meets the cache that the first one wrote. Both must list two plug-ins, the
  // Conduit module and the one with the odd name.
  for (int run = 0; run < 2; ++run) {
    const HostRun host = RunHost(
        {"--plugins", app::PathToUtf8(folder), "--cache", app::PathToUtf8(cache), "--json"});
    EXPECT_TRUE(host.Exited(0)) << host.output;
    EXPECT_EQ(LinesOf(JsonLines(host.output), "plugin").size(), 2u) << host.output;
  }
  const std::string known = Read(cache / app::kKnownPlugInsFile);
  // Finding the Conduit module proves that the cache was written, without which the absence
  // checked next would mean nothing. That check seeks only the ASCII start of the name, so it
  // holds however the last byte might have been written.
  EXPECT_THAT(known, HasSubstr(ModuleFile("conduit")));
  EXPECT_THAT(known, Not(HasSubstr("caf")));
}
#endif

// Changes this process's own environment, which the hosts it starts inherit. An empty value
// removes the variable on Windows, but leaves it set and empty elsewhere.
void SetEnvironment(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// The module passes its probe and then brings down the host itself, so no probe's verdict can keep
// it out. What the first run leaves in the cache folder must do so, which is why both runs share
// that folder.
TEST(DeadMansPedal, AModuleThatTookTheHostDownIsLeftOutNextTime) {
  const fs::path folder = PlugInsWith("pedal", {ModuleFile("crash-on-second-load")});
  const fs::path cache = Scratch("pedal-cache");
  // The probe is its first load; the host's own load is its second, which aborts.
  SetEnvironment("CONDUIT_TEST_LOAD_COUNTER", app::PathToUtf8(cache / "loads"));
  const std::vector<std::string> arguments = {"--plugins", app::PathToUtf8(folder), "--cache",
                                              app::PathToUtf8(cache)};

  const HostRun crashed = RunHost(arguments);
  // The ledger is printed at the end of a run, so its absence shows that the host died on the way.
  EXPECT_THAT(crashed.output, Not(HasSubstr("Host ledger at exit"))) << crashed.output;
  const HostRun next = RunHost(arguments);
  // Cleared only after the second run, so that both runs count in the same file and hosts started
  // by later tests do not.
  SetEnvironment("CONDUIT_TEST_LOAD_COUNTER", "");
  EXPECT_TRUE(next.Exited(3)) << next.output;
  EXPECT_THAT(LeftOutLine(next.output, ModuleFile("crash-on-second-load")),
              HasSubstr("it crashed conduit-host when it was last loaded"));
  EXPECT_THAT(next.output, ContainsPattern("notes.txt [^\n]*\n  provider: text\n"));
  EXPECT_TRUE(EndedBalanced(next)) << next.output;
}

}  // namespace
}  // namespace conduit::test
