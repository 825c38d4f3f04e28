// The plug-in object as a host sees it: reached through GetPlugIn of the loaded module only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/Ids.h"

namespace {

using conduit::test::ConduitModule;
using conduit::test::HostTest;
using ::testing::ElementsAre;

using PlugInTest = HostTest;

std::vector<ImplementationID> RegisteredIDs(const host::ObjectModel& model) {
  std::vector<ImplementationID> ids;
  for (const host::Registration& registration : model.GetRegistrations()) {
    ids.push_back(registration.implementation);
  }
  return ids;
}

TEST_F(PlugInTest, GetPlugInAnswersTheSameObjectEveryTime) {
  EXPECT_EQ(ConduitModule::Get().GetPlugIn(), ConduitModule::Get().GetPlugIn());
}

TEST_F(PlugInTest, AnswersTheFixedQuestionsOfTheHost) {
  IPlugIn& plugIn = ConduitModule::PlugIn();
  EXPECT_EQ(plugIn.Startup(), 1);
  EXPECT_EQ(plugIn.CanUnload(), 1);
  EXPECT_EQ(plugIn.HasUserInterface(), 0);
  EXPECT_EQ(plugIn.IsPlatformSupported(), 1);
  plugIn.Shutdown();
}

TEST_F(PlugInTest, StoresThePlugInID) {
  IPlugIn& plugIn = ConduitModule::PlugIn();
  plugIn.SetPlugInID(0xFEEDu);
  EXPECT_EQ(plugIn.GetPlugInID(), 0xFEEDu);
  plugIn.SetPlugInID(0);
}

TEST_F(PlugInTest, RegistersTheFiveRecordsUnderTheGivenIDHeadOfTheListFirst) {
  IPlugIn& plugIn = ConduitModule::PlugIn();
  plugIn.SetPlugInID(3);
  plugIn.RegisterImplementations(7);
  plugIn.SetPlugInID(0);

  EXPECT_THAT(
      RegisteredIDs(ObjectModel()),
      ElementsAre(conduit::kConduitServiceImplementation, conduit::kConduitOptionsImplementation,
                  conduit::kConduitAttributesImplementation, conduit::kConduitImplementation,
                  conduit::kDataRegistryImplementation));
  for (const host::Registration& registration : ObjectModel().GetRegistrations()) {
    EXPECT_EQ(registration.plugIn, 7u);
    EXPECT_NE(registration.create, nullptr);
    EXPECT_NE(registration.destroy, nullptr);
    EXPECT_NE(registration.size, nullptr);
    EXPECT_THAT(registration.reserved, ElementsAre(nullptr, nullptr, nullptr));
  }
}

TEST_F(PlugInTest, RegistersAgainWhenAskedAgain) {
  ConduitModule::PlugIn().RegisterImplementations(1);
  ConduitModule::PlugIn().RegisterImplementations(2);
  ASSERT_EQ(ObjectModel().GetRegistrations().size(), 10u);
  EXPECT_EQ(ObjectModel().GetRegistrations()[5].plugIn, 2u);
  EXPECT_EQ(ObjectModel().GetRegistrations()[5].implementation,
            conduit::kConduitServiceImplementation);
}

TEST_F(PlugInTest, ReleasesTheObjectModelOnceAfterTheLastRecord) {
  const int32 references = ObjectModel().GetRefCount();
  const int32 releases = ObjectModel().GetReleaseCalls();
  ConduitModule::PlugIn().RegisterImplementations(1);
  EXPECT_EQ(ObjectModel().GetReleaseCalls(), releases + 1);
  EXPECT_EQ(ObjectModel().GetRefCount(), references);
}

TEST_F(PlugInTest, RegistersNothingWithoutASession) {
  host::SetExecutionContextSession(nullptr);
  ConduitModule::PlugIn().RegisterImplementations(1);
  host::SetExecutionContextSession(&Session());
  EXPECT_TRUE(ObjectModel().GetRegistrations().empty());
}

TEST_F(PlugInTest, RegistersNothingWhenTheSessionHasNoObjectModel) {
  Session().SetAnswersObjectModel(false);
  ConduitModule::PlugIn().RegisterImplementations(1);
  EXPECT_TRUE(ObjectModel().GetRegistrations().empty());
}

}  // namespace
