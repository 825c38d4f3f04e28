/*
 * Checks that PlugInModule::Open returns null for a file it cannot use, with both the file and the
 * reason in the error. Paths are made by appending a name straight to the executable's folder,
 * which is why that folder must end with a separator. The text file that one case opens is written
 * by a global environment before the tests run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/application/PlugInModule.h"

namespace {

std::string Beside(const std::string& name) { return host::ExecutableDirectory() + name; }

#if defined(_WIN32)
const char* const kModuleSuffix = ".dll";
#else
const char* const kModuleSuffix = ".so";
#endif

struct LoadFailure {
  std::string file;
  // A fragment to look for in the error, not the whole message.
  std::string reason;
};

class PlugInModuleFailure : public ::testing::TestWithParam<LoadFailure> {};

TEST_P(PlugInModuleFailure, NamesTheFileAndTheReason) {
  std::string error;
  EXPECT_EQ(host::PlugInModule::Open(Beside(GetParam().file), error), nullptr);
  EXPECT_NE(error.find(GetParam().file), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Binaries, PlugInModuleFailure,
                         ::testing::Values(LoadFailure{"no-such-module.so", "no such file"},
                                           LoadFailure{"not-a-module.txt", "cannot load plug-in"},
                                           LoadFailure{
                                               std::string("module_without_export") + kModuleSuffix,
                                               "does not export GetPlugIn"}));

class PlugInModuleTestEnvironment : public ::testing::Environment {
  void SetUp() override { std::ofstream(Beside("not-a-module.txt")) << "plain text\n"; }
};
// Initialised before main, so the environment is registered in time for the run. GoogleTest owns
// it and deletes it.
const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlugInModuleTestEnvironment);

TEST(ExecutableDirectory, EndsWithASeparator) {
  const std::string folder = host::ExecutableDirectory();
  // Stops the test here if the folder is empty, since back() on an empty string is undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.back() == '/' || folder.back() == '\\');
}

}  // namespace
