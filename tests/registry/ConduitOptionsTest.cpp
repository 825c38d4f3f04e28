/*
 * Creates a host object of the options class and drives its IConduitOptions interface, checking
 * the starting values and that SetOptions replaces flag and number together. The fixture registers
 * the module first, creates the object and then queries the interface from it, so each test starts
 * with an object of its own. The parameterized suite uses the same fixture to send boundary values
 * through the setter and both getters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/IConduitOptions.h"
#include "conduit/Ids.h"
#include "host/application/HostObject.h"

namespace {

using conduit::test::ConduitModule;
using host::InterfacePtr;

class ConduitOptionsTest : public conduit::test::HostTest {
 protected:
  ConduitOptionsTest() {
    ConduitModule::RegisterWithCurrentSession();
    object_ = host::HostObject::Create(ObjectModel(), conduit::test::OptionsClass());
    options_ =
        host::QueryInterfaceAs<IConduitOptions>(object_.get(), conduit::kIID_IConduitOptions);
  }

  InterfacePtr<host::HostObject> object_;
  InterfacePtr<IConduitOptions> options_;
};

TEST_F(ConduitOptionsTest, StartsWithFlagZeroAndNumberMinusOne) {
  ASSERT_TRUE(options_);
  EXPECT_EQ(options_->GetFlag(), 0);
  EXPECT_EQ(options_->GetNumber(), -1);
}

TEST_F(ConduitOptionsTest, SecondSetReplacesBothValues) {
  options_->SetOptions(1, 42);
  options_->SetOptions(0, -1);
  EXPECT_EQ(options_->GetFlag(), 0);
  EXPECT_EQ(options_->GetNumber(), -1);
}

class ConduitOptionsValues : public ConduitOptionsTest,
                             public ::testing::WithParamInterface<std::tuple<uint16, int32>> {};

TEST_P(ConduitOptionsValues, ComeBackUnchanged) {
  // The flag is compared after this cast, so 2 and 0xFFFF must come back as the cast gives them,
  // not reduced to 1.
  const auto flag = static_cast<bool16>(std::get<0>(GetParam()));
  const int32 number = std::get<1>(GetParam());
  options_->SetOptions(flag, number);
  EXPECT_EQ(options_->GetFlag(), flag);
  EXPECT_EQ(options_->GetNumber(), number);
}

// Combine crosses 4 flags with 5 numbers, which gives 20 cases.
INSTANTIATE_TEST_SUITE_P(FlagsAndNumbers, ConduitOptionsValues,
                         ::testing::Combine(::testing::Values(0, 1, 2, 0xFFFF),
                                            ::testing::Values(INT32_MIN, -1, 0, 42, INT32_MAX)));

}  // namespace
