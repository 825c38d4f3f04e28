// The broker's host object as the service registry sees it, through its ConduitService part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/Ids.h"
#include "host/IHostServiceProvider.h"

namespace {

using conduit::test::ConduitModule;
using ::testing::ElementsAre;

class ConduitServiceTest : public conduit::test::HostTest {
 protected:
  ConduitServiceTest() {
    ConduitModule::RegisterWithCurrentSession();
    object_ = host::HostObject::Create(ObjectModel(), conduit::test::ConduitClass());
    service_ =
        host::QueryInterfaceAs<IHostServiceProvider>(object_.get(), kIID_IHostServiceProvider);
  }

  host::InterfacePtr<host::HostObject> object_;
  host::InterfacePtr<IHostServiceProvider> service_;
};

TEST_F(ConduitServiceTest, GivesTheSameAnswersOnEveryCall) {
  ASSERT_TRUE(service_);
  const int32 references = object_->GetRefCount();
  for (int call = 0; call < 3; ++call) {
    service_->Startup();
    EXPECT_EQ(service_->GetServiceID(), conduit::kConduitService);
    EXPECT_EQ(service_->GetInterfaceVersion(), 1);
    EXPECT_EQ(service_->IsDefaultProvider(), 0);
    EXPECT_EQ(service_->GetStartupPhase(), 2);
    EXPECT_EQ(service_->HasMultipleIDs(), 0);
    ServiceIDList ids;
    service_->GetServiceIDs(ids);
    EXPECT_THAT(ids, ElementsAre(conduit::kConduitService));
  }
  EXPECT_EQ(object_->GetRefCount(), references);
}

TEST_F(ConduitServiceTest, ListsTheBrokersHostObjectUnderTheConduitServiceOnly) {
  ASSERT_TRUE(Registry().AddProvider(object_.get()));
  ASSERT_EQ(Registry().GetProviderCount(conduit::kConduitService), 1);
  auto listed = host::InterfacePtr<IHostUnknown>::Adopt(
      Registry().GetProviderAt(conduit::kConduitService, 0));
  EXPECT_EQ(listed.get(), object_.get());
  EXPECT_EQ(Registry().GetProviderCount(conduit::kConduitProviderService), 0);
  EXPECT_EQ(Registry().GetProviderCount(conduit::kOptionSupplierService), 0);
}

}  // namespace
