// The cache of known plug-ins and the dead-man's pedal, on their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "HostRun.h"
#include "discovery/DeadMansPedal.h"
#include "discovery/KnownPlugIns.h"
#include "discovery/PathText.h"
#include "discovery/Processes.h"
#include "discovery/UserFolders.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so each one starts with an emptied folder and no
// cache file. folder_ must stay declared before file_, which is initialized from it.
class KnownPlugInsFile : public ::testing::Test {
 protected:
  const fs::path folder_ = conduit::test::Scratch("known-plugins");
  const fs::path file_ = folder_ / "known-plugins.json";
  // The stamp is the path, size and modification time. No such modules exist on disk: these tests
  // look entries up by stamp alone.
  const KnownPlugIn good_{
      {"/plugins/good.so", 1234, 5678}, true, "", {0x7E101, 0x7E102}, "{\"format\": 1}\n"};
  // The negative time checks that a stamp from before the clock's epoch survives being saved and
  // loaded.
  const KnownPlugIn bad_{{"/plugins/bad.so", 99, -42}, false, "it crashed the probe", {}, {}};
};

TEST_F(KnownPlugInsFile, KeepsEachModulesVerdictForItsStampAcrossRuns) {
  // The file does not exist yet, and loading it must still give a cache that can be filled and
  // saved.
  KnownPlugIns known = KnownPlugIns::Load(file_);
  known.Remember(good_);
  known.Remember(bad_);
  std::string error;
  ASSERT_TRUE(known.Save(error)) << error;

  // A second load stands for the next run: what it finds can only have come through the file.
  const KnownPlugIns again = KnownPlugIns::Load(file_);
  const KnownPlugIn* good = again.Find(good_.stamp);
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(good->good);
  EXPECT_THAT(good->implementations, ElementsAre(0x7E101u, 0x7E102u));
  EXPECT_EQ(good->metadata, good_.metadata);
  const KnownPlugIn* bad = again.Find(bad_.stamp);
  ASSERT_NE(bad, nullptr);
  EXPECT_FALSE(bad->good);
  EXPECT_EQ(bad->reason, "it crashed the probe");

  // Another size or time is another build of the module: the cache does not know it.
  EXPECT_EQ(again.Find({good_.stamp.path, good_.stamp.size + 1, good_.stamp.modified}), nullptr);
  EXPECT_EQ(again.Find({good_.stamp.path, good_.stamp.size, good_.stamp.modified + 1}), nullptr);
  EXPECT_EQ(again.Find({"/plugins/other.so", good_.stamp.size, good_.stamp.modified}), nullptr);
}

TEST_F(KnownPlugInsFile, ThatIsDamagedOrOfAnotherFormatCountsAsEmpty) {
  // Format 1 is the older one, whose entries keep no metadata.
  for (const char* text : {"{\"format\": 2, \"plugins\": [{\"path\": ",
                           "{\"format\": 7, \"plugins\": []}", "[]", "\x01\x02",
                           "{\"format\": 1, \"plugins\": [{\"path\": \"/plugins/good.so\", "
                           "\"size\": 1234, \"modified\": 5678, \"good\": true, "
                           "\"implementations\": [\"0x7E101\"]}]}"}) {
    // The texts are a document cut off in the middle, an unknown format, JSON that is no object,
    // bytes that are no JSON, and a format 1 document. The last one holds an entry whose path,
    // size and time equal those of good_.stamp, so only its format can be the reason it is not
    // found.
    conduit::test::Write(file_, text);
    KnownPlugIns known = KnownPlugIns::Load(file_);
    EXPECT_EQ(known.Find(good_.stamp), nullptr) << text;
    // A cache that could not be read must not stay broken: the new verdict is saved over the old
    // text and found again.
    known.Remember(good_);
    std::string error;
    ASSERT_TRUE(known.Save(error)) << error;
    EXPECT_NE(KnownPlugIns::Load(file_).Find(good_.stamp), nullptr) << text;
  }
}

TEST_F(KnownPlugInsFile, IsWrittenOnlyWhenItLearnedSomething) {
  std::string error;
  KnownPlugIns first = KnownPlugIns::Load(file_);
  first.Remember(good_);
  ASSERT_TRUE(first.Save(error)) << error;
  const std::string saved = conduit::test::Read(file_);

  struct Change {
    const char* what;
    std::function<void(KnownPlugIns&)> apply;
    bool writes;
  };
  // Each case starts from a file that holds good_ alone. Remembering good_ again changes nothing
  // and must not write; bad_ is new, and Forget drops an entry, so both must write.
  for (const Change& change : std::vector<Change>{
           {"nothing", [](KnownPlugIns&) {}, false},
           {"the same verdict", [&](KnownPlugIns& known) { known.Remember(good_); }, false},
           {"a new verdict", [&](KnownPlugIns& known) { known.Remember(bad_); }, true},
           {"a rescan", [](KnownPlugIns& known) { known.Forget(); }, true}}) {
    conduit::test::Write(file_, saved);
    // The load has to come before the removal, as it reads the file that is then taken away.
    KnownPlugIns known = KnownPlugIns::Load(file_);
    // Gone, so that a save shows as the file again.
    fs::remove(file_);
    change.apply(known);
    ASSERT_TRUE(known.Save(error)) << error;
    EXPECT_EQ(fs::exists(file_), change.writes) << change.what;
  }
}

TEST_F(KnownPlugInsFile, ForgetsEverythingForARescan) {
  KnownPlugIns known = KnownPlugIns::Load(file_);
  known.Remember(good_);
  known.Forget();
  EXPECT_EQ(known.Find(good_.stamp), nullptr);
}

TEST(DeadMansPedal, NamesTheModuleOnlyWhileItIsDown) {
  const fs::path folder = conduit::test::Scratch("pedals");
  const fs::path file = folder / ("loading-" + std::to_string(CurrentProcessId()));
  {
    DeadMansPedal pedal(folder);
    // The file of a crash is read as the next run finds it: this process then counts as ended.
    const auto named = [&] {
      // CollectCrashes leaves the file of a running process alone, so this process's own file
      // would never be reported. The copy carries an ID above the highest that Linux gives out,
      // and it lies in a subfolder so that the scan does not meet the original.
      const fs::path copy = folder / "copy" / "loading-999999995";
      fs::create_directories(copy.parent_path());
      fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
      return DeadMansPedal::CollectCrashes(copy.parent_path());
    };
    EXPECT_THAT(named(), IsEmpty());
    {
      // The pedal is down for as long as `held` lives; the end of the block lets it up, and the
      // name must be gone again.
      const DeadMansPedal::Held held = pedal.Hold("/plugins/a-longer-name.so");
      EXPECT_THAT(named(), ElementsAre("/plugins/a-longer-name.so"));
    }
    EXPECT_THAT(named(), IsEmpty());
    {
      // Longer than the file was made for.
      const std::string longer = "/plugins/" + std::string(6000, 'x') + ".so";
      const DeadMansPedal::Held held = pedal.Hold(longer);
      EXPECT_THAT(named(), ElementsAre(longer));
    }
    // A shorter name over a longer one.
    const DeadMansPedal::Held held = pedal.Hold("/plugins/short.so");
    // With 6012 bytes written before, any rest of the longer name left behind the short one would
    // show up here.
    EXPECT_THAT(named(), ElementsAre("/plugins/short.so"));
    // Takes the copies away, so that the check for an empty folder below is about the pedal's own
    // file. At the end of the block `held` is destroyed before `pedal`, in the reverse of their
    // declaration, and the file must go with them.
    fs::remove_all(folder / "copy");
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_THAT(DeadMansPedal::CollectCrashes(folder), IsEmpty());
}

TEST(DeadMansPedal, OfAProcessThatEndedNamesTheModuleThatEndedIt) {
  const fs::path folder = conduit::test::Scratch("pedals-left");
  // No process has this ID: its pedal is left from a crash.
  conduit::test::Write(folder / "loading-999999996", "/plugins/crashed.so");
  // What follows "loading-" is no process ID, so this file must not be taken for a crash.
  conduit::test::Write(folder / "loading-notanumber", "/plugins/other.so");
  EXPECT_THAT(DeadMansPedal::CollectCrashes(folder), ElementsAre("/plugins/crashed.so"));
  // Collecting a crash deletes its file, so each crash is reported once and the second call finds
  // nothing.
  EXPECT_FALSE(fs::exists(folder / "loading-999999996"));
  EXPECT_THAT(DeadMansPedal::CollectCrashes(folder), IsEmpty());
}

#if !defined(_WIN32)
TEST(DeadMansPedal, OfARunningProcessIsLeftAlone) {
  const fs::path folder = conduit::test::Scratch("pedals-running");
  // The parent process is certain to be another process than this one and is normally still
  // running, as it waits for the test.
  const std::string running = folder / ("loading-" + std::to_string(getppid()));
  conduit::test::Write(running, "/plugins/loading.so");
  EXPECT_THAT(DeadMansPedal::CollectCrashes(folder), IsEmpty());
  EXPECT_TRUE(fs::exists(running));
}

// In the two variables a null pointer means unset, while "" means set but empty; the cases need
// both.
struct CacheEnvironment {
  const char* xdgCacheHome;
  const char* home;
  const char* folder;
};

class UserCacheFolderOf : public ::testing::TestWithParam<CacheEnvironment> {};

TEST_P(UserCacheFolderOf, FollowsTheBaseDirectoryRules) {
  // Copied into strings at once, because a later setenv or unsetenv may invalidate the pointer
  // that getenv returned.
  const std::string savedCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const auto set = [](const char* name, const char* value) {
    value ? setenv(name, value, 1) : unsetenv(name);
  };
  set("XDG_CACHE_HOME", GetParam().xdgCacheHome);
  set("HOME", GetParam().home);
  // Worked out while the test's values are in place but compared only after the old ones are back,
  // so a failure leaves the environment restored for later tests.
  const std::string folder = PathToUtf8(UserCacheFolder());
  set("XDG_CACHE_HOME", savedCache.empty() ? nullptr : savedCache.c_str());
  set("HOME", savedHome.empty() ? nullptr : savedHome.c_str());
  EXPECT_EQ(folder, GetParam().folder);
}

// An absolute XDG_CACHE_HOME is used directly, with "conduit" added. A relative or empty one
// counts as unset, which leads to .cache under HOME, and with neither variable the folder is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserCacheFolderOf,
    ::testing::Values(CacheEnvironment{"/var/cache/me", "/home/me", "/var/cache/me/conduit"},
                      CacheEnvironment{nullptr, "/home/me", "/home/me/.cache/conduit"},
                      CacheEnvironment{"relative", "/home/me", "/home/me/.cache/conduit"},
                      CacheEnvironment{"", "/home/me", "/home/me/.cache/conduit"},
                      CacheEnvironment{nullptr, nullptr, ""}));
#endif

}  // namespace
}  // namespace app
