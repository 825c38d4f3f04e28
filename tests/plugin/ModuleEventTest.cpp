#include <gtest/gtest.h>

#include "LedgerCheck.h"
#include "plugin/ResourceFile.h"

namespace {

using conduit::OnModuleEvent;
using conduit::ResourceFileInfo;

// The test program's own binary.
HMODULE ModuleHandle() {
#if defined(_WIN32)
  return GetModuleHandleW(nullptr);
#else
  static const char anchor = 0;
  return &anchor;  // any address inside a binary names it
#endif
}

TEST(ModuleEvent, ProcessAttachNamesTheBinaryAndZeroesTheNumbers) {
  conduit::test::LedgerBaseline baseline;
  {
    ResourceFileInfo info;
    info.fLanguage = 5;
    info.fFormatVersion = 6;
    info.fOffset = 7;
    EXPECT_EQ(OnModuleEvent(ModuleHandle(), DLL_PROCESS_ATTACH, info), TRUE);
    EXPECT_FALSE(info.fFile.IsEmpty());
    EXPECT_EQ(info.fLanguage, 0);
    EXPECT_EQ(info.fFormatVersion, 0);
    EXPECT_EQ(info.fOffset, 0u);
  }
  baseline.ExpectUnchanged();
}

TEST(ModuleEvent, ProcessAttachWithoutMemoryLeavesTheFileEmpty) {
  conduit::test::LedgerBaseline baseline;
  {
    ResourceFileInfo info;
    host::AllocationFailure failure(1, host::FailureMode::kFromThenOn);
    EXPECT_EQ(OnModuleEvent(ModuleHandle(), DLL_PROCESS_ATTACH, info), TRUE);
    EXPECT_TRUE(info.fFile.IsEmpty());
  }
  baseline.ExpectUnchanged();
}

class OtherModuleEvents : public ::testing::TestWithParam<DWORD> {};

TEST_P(OtherModuleEvents, LeaveTheResourceRecordAlone) {
  ResourceFileInfo info;
  info.fFile.SetTString(reinterpret_cast<const host::TChar*>(u"C:\\kept.dll"));
  info.fLanguage = 1;
  info.fFormatVersion = 2;
  info.fOffset = 3;
  EXPECT_EQ(OnModuleEvent(ModuleHandle(), GetParam(), info), TRUE);
  EXPECT_EQ(info.fFile.GetPath().ToUTF8(), "C:\\kept.dll");
  EXPECT_EQ(info.fLanguage, 1);
  EXPECT_EQ(info.fFormatVersion, 2);
  EXPECT_EQ(info.fOffset, 3u);
}

INSTANTIATE_TEST_SUITE_P(Reasons, OtherModuleEvents,
                         ::testing::Values(DLL_PROCESS_DETACH, DLL_THREAD_ATTACH,
                                           DLL_THREAD_DETACH));

}  // namespace
