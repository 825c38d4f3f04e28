// Reading what a module exports from its file: what the validator's loading check compares with
// GetPlugIn alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/application/ModuleExports.h"
#include "host/application/PlugInModule.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

#if defined(_WIN32)
constexpr const char* kSuffix = ".dll";
#else
constexpr const char* kSuffix = ".so";
#endif

std::string Beside(const std::string& name) { return host::ExecutableDirectory() + name; }

// A module's path below the test program's folder, without its suffix, and the complete list of
// names it should export.
struct Exports {
  const char* module;
  std::vector<std::string> names;
};

class ModuleExports : public ::testing::TestWithParam<Exports> {};

// The lists are compared whole, so one export too many fails the test just as a missing one does.
TEST_P(ModuleExports, AreReadFromTheFile) {
  std::vector<std::string> names;
  std::string error;
  // One side of the sum has to be a std::string, as two character pointers cannot be added.
  ASSERT_TRUE(
      host::ReadModuleExports(Beside(GetParam().module + std::string(kSuffix)), names, error))
      << error;
  EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleExports,
                         ::testing::Values(Exports{"conduit", {"GetPlugIn"}},
                                           Exports{"plugins/text-provider", {"GetPlugIn"}},
                                           Exports{"module_without_export", {"NotAPlugIn"}}));

TEST(ModuleExports, OfTheHostsLibraryAreMany) {
  std::vector<std::string> names;
  std::string error;
#if defined(_WIN32)
  const std::string library = Beside("host.dll");
#else
  const std::string library = Beside("libhost.so");
#endif
  ASSERT_TRUE(host::ReadModuleExports(library, names, error)) << error;
  // C++ names, decorated as the ABI does.
#if defined(_MSC_VER)
  EXPECT_THAT(names, Contains("?GetExecutionContextSession@@YAPEAVISession@@XZ"));
#else
  // In the Itanium C++ ABI's form, 26 is the length of the function's name and v stands for an
  // empty parameter list.
  EXPECT_THAT(names, Contains("_Z26GetExecutionContextSessionv"));
#endif
  EXPECT_THAT(names, Not(Contains("GetPlugIn")));
}

TEST(ModuleExports, OfAFileThatIsNoModuleCannotBeRead) {
  const std::string path = Beside("exports-not-a-module.txt");
  // The text starts with MZ, the mark of a Windows executable, so looking at the first two bytes
  // is not enough to refuse it. The temporary stream closes at the end of the statement, which
  // puts the bytes in the file before it is read.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "MZ, but nothing more";
  std::vector<std::string> names;
  std::string error;
  EXPECT_FALSE(host::ReadModuleExports(path, names, error));
  EXPECT_THAT(error, Not(IsEmpty()));
  EXPECT_FALSE(host::ReadModuleExports(Beside("no-such-module"), names, error));
  // Neither of the two failed reads may leave names behind.
  EXPECT_THAT(names, IsEmpty());
}

}  // namespace
