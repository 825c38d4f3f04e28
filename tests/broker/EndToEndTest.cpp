// The broker as a client of another plug-in reaches it: the host object listed under
// kConduitService in the service registry, asked for kIID_IConduit.
#include "BrokerTest.h"
#include "conduit/Ids.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::NewReferenceTo;
using conduit::test::ToEntries;
using conduit::test::ToOptions;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::Return;

class EndToEnd : public BrokerTest {
 protected:
  EndToEnd() {
    Registry().AddProvider(&BrokerObject());
    ON_CALL(*binary_, CanHandle(_, _)).WillByDefault(Return(kTrue));
    ON_CALL(*binary_, GetDefaultOptions(_, _)).WillByDefault(Return(ToOptions({{"level", "1"}})));
    ON_CALL(*tuning_, AppliesTo(binary_.get())).WillByDefault(Return(kTrue));
    ON_CALL(*tuning_, SupplyOptions(_, _)).WillByDefault(Return(ToOptions({{"level", "9"}})));
  }

  // What a client plug-in does to reach the broker.
  host::InterfacePtr<IConduit> ReachBroker() const {
    auto registry = host::QueryInterfaceAs<IHostServiceRegistry>(GetExecutionContextSession(),
                                                                 kIID_IHostServiceRegistry);
    auto service = host::InterfacePtr<IHostUnknown>::Adopt(
        registry->GetProviderAt(conduit::kConduitService, 0));
    return host::QueryInterfaceAs<IConduit>(service.get(), conduit::kIID_IConduit);
  }

  // Declines everything; ranked below the one that takes the source.
  conduit::test::Held<::testing::NiceMock<conduit::test::MockProvider>> text_ =
      AddProvider("text", 1);
  conduit::test::Held<::testing::NiceMock<conduit::test::MockProvider>> binary_ =
      AddProvider("binary", 5);
  conduit::test::Held<::testing::NiceMock<conduit::test::MockSupplier>> tuning_ =
      AddSupplier("tuning");
};

TEST_F(EndToEnd, HandleRunsTheAcceptingProviderWithSuppliedOptions) {
  EXPECT_CALL(*binary_, Handle(nullptr, &Source(), _)).WillOnce(NewReferenceTo(Result()));
  OptionMap options;
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(ReachBroker()->Handle(&Source(), options, kFalse));
  EXPECT_EQ(result.get(), Result());
  EXPECT_THAT(ToEntries(options), ElementsAre(Pair("level", "9")));
}

TEST_F(EndToEnd, ProcessRunsTheAcceptingProviderWithItsDefaultsWhenToldToSkipSuppliers) {
  EXPECT_CALL(*tuning_, AppliesTo(_)).Times(0);
  EXPECT_CALL(*binary_, Process(nullptr, &Source(), _)).WillOnce(NewReferenceTo(Result()));
  OptionMap options;
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(ReachBroker()->Process(&Source(), options, kTrue));
  EXPECT_EQ(result.get(), Result());
  EXPECT_THAT(ToEntries(options), ElementsAre(Pair("level", "1")));
}

TEST_F(EndToEnd, ResolveHandsBackTheSourceWhenNothingComesOfIt) {
  ON_CALL(*binary_, CanHandle(_, _)).WillByDefault(Return(kFalse));
  const int32 references = SourceReferences();
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(ReachBroker()->Resolve(&Source(), nullptr));
  EXPECT_EQ(result.get(), &Source());
  EXPECT_EQ(SourceReferences(), references + 1);
}

}  // namespace
