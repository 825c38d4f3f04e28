// How each of the three operations ends: with the accepting provider's answer, with nil when
// error code 2 stops it, and with nil, asking nothing, for a nil source.
#include <functional>
#include <string>
#include <tuple>

#include "BrokerTest.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::ErrorCode;
using conduit::test::MockCallObserver;
using conduit::test::MockProvider;
using conduit::test::MockSupplier;
using conduit::test::NameOf;
using conduit::test::ObserverScope;
using conduit::test::Operation;
using conduit::test::SetErrorCode;
using conduit::test::ToOptions;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrictMock;

using OperationTest = BrokerTest;
class EveryOperation : public BrokerTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(EveryOperation, AsksNothingForANilSource) {
  auto provider = AddProvider("provider", 1);
  Accepts(*provider, GetParam());
  EXPECT_CALL(*provider, CanHandle(_, _)).Times(0);
  EXPECT_CALL(*provider, CanResolve(_, _, _)).Times(0);
  auto context = MakeContext();
  const int32 contextAddRefs = context.object->GetAddRefCalls();
  StrictMock<MockCallObserver> nothingAsked;
  ObserverScope observing(&nothingAsked);

  OptionMap options;
  EXPECT_EQ(Call(GetParam(), nullptr, options, context.object.get()), nullptr);
  EXPECT_EQ(context.object->GetAddRefCalls(), contextAddRefs);
  EXPECT_TRUE(options.empty());
}

TEST_P(EveryOperation, HandsTheCallerTheAcceptingProvidersResultWithItsOwnReference) {
  auto provider = AddProvider("provider", 1);
  Accepts(*provider, GetParam());
  OptionMap options;
  IHostUnknown* result = Call(GetParam(), &Source(), options);
  EXPECT_EQ(result, Result());
  EXPECT_EQ(ResultReferences(), 2);
  result->Release();
}

TEST_P(EveryOperation, GoesOnWhenADecliningProviderClearedAnEarlierCodeTwo) {
  auto decliner = AddProvider("decliner", 2);
  auto accepting = AddProvider("accepting", 1);
  Accepts(*accepting, GetParam());
  SetErrorCode(2);
  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(GetParam(), &Source(), options));
  EXPECT_EQ(result.get(), Result());
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryOperation,
                         ::testing::ValuesIn(conduit::test::kAllOperations),
                         [](const auto& info) { return NameOf(info.param); });

// Handle and Process end with an accepting provider's nil; Resolve passes the source on instead.
class EndsWithNil : public OperationTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(EndsWithNil, OfAnAcceptingProvider) {
  auto first = AddProvider("first", 2);
  auto second = AddProvider("second", 1);
  EXPECT_CALL(*first, CanHandle(_, _)).WillOnce(Return(kTrue));
  if (GetParam() == Operation::kHandle) {
    EXPECT_CALL(*first, Handle(_, _, _)).WillOnce(Return(nullptr));
  } else {
    EXPECT_CALL(*first, ProcessWithoutOptions(_, _, _)).WillOnce(Return(nullptr));
  }
  EXPECT_CALL(*second, CanHandle(_, _)).Times(0);
  EXPECT_CALL(Source(), SetPosition(_, _)).Times(0);
  OptionMap options;
  EXPECT_EQ(Call(GetParam(), &Source(), options), nullptr);
}

INSTANTIATE_TEST_SUITE_P(HandleAndProcess, EndsWithNil,
                         ::testing::Values(Operation::kHandle, Operation::kProcess),
                         [](const auto& info) { return NameOf(info.param); });

// Where error code 2 comes from.
struct StopCase {
  const char* name;
  std::function<void(MockProvider& provider, MockSupplier& supplier)> arrange;
};

const StopCase kStopCases[] = {
    {"SetByTheProviderDefaults",
     [](MockProvider& provider, MockSupplier&) {
       ON_CALL(provider, GetDefaultOptions(_, _)).WillByDefault([](auto...) {
         SetErrorCode(2);
         return ToOptions({{"a", "1"}});
       });
     }},
    {"SetByTheSupplier",
     [](MockProvider& provider, MockSupplier& supplier) {
       ON_CALL(provider, GetDefaultOptions(_, _)).WillByDefault(Return(ToOptions({{"a", "1"}})));
       ON_CALL(supplier, AppliesTo(_)).WillByDefault(Return(kTrue));
       ON_CALL(supplier, SupplyOptions(_, _)).WillByDefault([](auto...) {
         SetErrorCode(2);
         return ToOptions({{"b", "2"}});
       });
     }},
    {"SetBeforeTheCall",
     [](MockProvider& provider, MockSupplier&) {
       ON_CALL(provider, GetDefaultOptions(_, _)).WillByDefault(Return(ToOptions({{"a", "1"}})));
       SetErrorCode(2);
     }},
};

class ErrorCodeTwo : public BrokerTest,
                     public ::testing::WithParamInterface<std::tuple<StopCase, Operation>> {};

TEST_P(ErrorCodeTwo, StopsTheCallOnceOptionsAreGathered) {
  const auto& [stop, operation] = GetParam();
  auto accepting = AddProvider("accepting", 2);
  auto later = AddProvider("later", 1);
  auto supplier = AddSupplier("supplier");
  Accepts(*accepting, operation);
  Accepts(*later, operation);
  stop.arrange(*accepting, *supplier);
  EXPECT_CALL(*accepting, Handle(_, _, _)).Times(0);
  EXPECT_CALL(*accepting, Process(_, _, _)).Times(0);
  EXPECT_CALL(*accepting, ProcessWithoutOptions(_, _, _)).Times(0);
  EXPECT_CALL(*later, CanHandle(_, _)).Times(0);
  EXPECT_CALL(*later, CanResolve(_, _, _)).Times(0);
  const int32 sourceReferences = SourceReferences();

  OptionMap options;
  EXPECT_EQ(Call(operation, &Source(), options), nullptr);
  EXPECT_EQ(ErrorCode(), 2);
  EXPECT_EQ(SourceReferences(), sourceReferences);
  // The caller's map keeps what was gathered, also when the call then stops.
  if (operation != Operation::kResolve) {
    EXPECT_FALSE(options.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorCodeTwo,
                         ::testing::Combine(::testing::ValuesIn(kStopCases),
                                            ::testing::ValuesIn(conduit::test::kAllOperations)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  NameOf(std::get<1>(info.param));
                         });

}  // namespace
