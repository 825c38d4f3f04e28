// The module's export as Clang compiles plugin/Export.cpp for the Microsoft ABI: GetPlugIn is
// defined for export from the DLL under its plain name, with no C++ decoration.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(MicrosoftExport, GetPlugInLeavesTheModuleUnderItsPlainName) {
  std::ifstream in(CONDUIT_MICROSOFT_EXPORT);
  ASSERT_TRUE(in) << "cannot read " << CONDUIT_MICROSOFT_EXPORT;
  std::string definition;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("define ", 0) == 0 && line.find("GetPlugIn") != std::string::npos) {
      definition = line;
    }
  }
  // A decorated name would read @"?GetPlugIn@@YAPEAVIPlugIn@@XZ".
  EXPECT_NE(definition.find(" dllexport "), std::string::npos) << definition;
  EXPECT_NE(definition.find("@GetPlugIn()"), std::string::npos) << definition;
}

}  // namespace
