/*
 * Checks that the registry lists objects under the service their provider part names, in the order
 * added, and holds one reference to each while it is listed.
 */
#include <gtest/gtest.h>

#include "HostTest.h"
#include "Parts.h"
#include "host/application/HostObject.h"

namespace {

using conduit::test::AddServiceProvider;
using conduit::test::HostTest;

using ServiceRegistryTest = HostTest;

TEST_F(ServiceRegistryTest, ListsObjectsUnderTheirServiceInTheOrderAdded) {
  auto first = host::HostObject::CreateEmpty("first");
  auto second = host::HostObject::CreateEmpty("second");
  AddServiceProvider(*first, 7);
  AddServiceProvider(*second, 7);
  ASSERT_TRUE(Registry().AddProvider(first.get()));
  ASSERT_TRUE(Registry().AddProvider(second.get()));
  // One reference is the test's and one the registry's.
  EXPECT_EQ(first->GetRefCount(), 2);

  EXPECT_EQ(Registry().GetProviderCount(7), 2);
  EXPECT_EQ(Registry().GetProviderCount(8), 0);
  auto fetched = host::InterfacePtr<IHostUnknown>::Adopt(Registry().GetProviderAt(7, 1));
  EXPECT_EQ(fetched.get(), second.get());
  // The test, the registry and fetched hold one each.
  EXPECT_EQ(second->GetRefCount(), 3);
  // With two providers the valid indexes are 0 and 1; others, negative ones included, give nil.
  EXPECT_EQ(Registry().GetProviderAt(7, 2), nullptr);
  EXPECT_EQ(Registry().GetProviderAt(7, -1), nullptr);
  EXPECT_EQ(Registry().GetProviderAt(8, 0), nullptr);

  EXPECT_TRUE(Registry().RemoveProvider(first.get()));
  // The second removal finds nothing and must not release the object again, so the count below is
  // 1.
  EXPECT_FALSE(Registry().RemoveProvider(first.get()));
  EXPECT_EQ(first->GetRefCount(), 1);
  EXPECT_EQ(Registry().GetProviderCount(7), 1);
}

TEST_F(ServiceRegistryTest, RefusesAnObjectWithoutServiceProvider) {
  auto object = host::HostObject::CreateEmpty("plain");
  EXPECT_FALSE(Registry().AddProvider(object.get()));
  // A refused object keeps no reference from the attempt.
  EXPECT_EQ(object->GetRefCount(), 1);
}

}  // namespace
