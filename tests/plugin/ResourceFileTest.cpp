// The resource file and the plug-in's state across load, thread events and unload, seen on
// copies of the module binary so that each test loads a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "ConduitModule.h"
#include "LedgerCheck.h"
#include "host/application/PlugInModule.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path PathOf(const HostFile& file) {
  return fs::path(std::u16string(file.GetPath().Data(), file.GetPath().Length()));
}

// The module binary copied into `folder` beside the tests, and loaded from there.
class ModuleCopy {
 public:
  explicit ModuleCopy(const fs::path& folder) {
    const fs::path original = fs::u8path(conduit::test::ConduitModulePath());
    fs::create_directories(folder);
    path_ = folder / original.filename();
    fs::copy_file(original, path_, fs::copy_options::overwrite_existing);
  }
  ~ModuleCopy() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  std::unique_ptr<host::PlugInModule> Load() const {
    std::string error;
    auto module = host::PlugInModule::Open(Utf8(path_), error);
    EXPECT_TRUE(module) << error;
    return module;
  }

 private:
  fs::path path_;
};

fs::path BesideTests(const std::string& name) {
  return fs::u8path(host::ExecutableDirectory()) / name;
}

TEST(ResourceFile, NamesTheModulesOwnBinary) {
  const HostFile file = conduit::test::ConduitModule::PlugIn().GetResourceFile();
  EXPECT_TRUE(fs::equivalent(PathOf(file), fs::u8path(conduit::test::ConduitModulePath())))
      << file.GetPath().ToUTF8();
}

TEST(ResourceFile, FreshModuleStartsWithIDZeroAndNamesTheCopyItWasLoadedFrom) {
  conduit::test::LedgerBaseline baseline;
  {
    const ModuleCopy copy(BesideTests("fresh-copy"));
    auto module = copy.Load();
    ASSERT_TRUE(module);
    IPlugIn* plugIn = module->GetPlugIn();
    EXPECT_EQ(plugIn->GetPlugInID(), 0u);
    EXPECT_TRUE(fs::equivalent(PathOf(plugIn->GetResourceFile()), copy.Path()));
    EXPECT_NE(plugIn, conduit::test::ConduitModule::Get().GetPlugIn());
  }
  // Unloading destroyed the module's statics, the resource record's file among them.
  baseline.ExpectUnchanged();
}

TEST(ResourceFile, ThreadEventsLeaveThePlugInIDAndTheResourceFileAlone) {
  const ModuleCopy copy(BesideTests("thread-copy"));
  auto module = copy.Load();
  ASSERT_TRUE(module);
  IPlugIn* plugIn = module->GetPlugIn();
  plugIn->SetPlugInID(41);
  // On Windows every thread start and end calls DllMain of every loaded module.
  std::thread([] {}).join();
  EXPECT_EQ(plugIn->GetPlugInID(), 41u);
  EXPECT_TRUE(fs::equivalent(PathOf(plugIn->GetResourceFile()), copy.Path()));
}

TEST(ResourceFile, NamesNothingWhenTheModulePathDoesNotFitTheBuffer) {
  fs::path deep = BesideTests("long-path");
  while (deep.u8string().size() < 300) deep /= std::string(40, 'd');
  const ModuleCopy copy(deep);
  std::string error;
  auto module = host::PlugInModule::Open(Utf8(copy.Path()), error);
  if (!module) GTEST_SKIP() << "this system cannot load from a path this long: " << error;
  EXPECT_TRUE(module->GetPlugIn()->GetResourceFile().IsEmpty());
}

}  // namespace
