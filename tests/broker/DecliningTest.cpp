// What the broker does between two providers: it rewinds the source and clears the global error
// code. Handle clears first, so a code that rewinding sets survives; Resolve and Process rewind
// first, so the clear removes it.
#include <string>

#include "BrokerTest.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::ErrorCode;
using conduit::test::MockCallObserver;
using conduit::test::NameOf;
using conduit::test::ObserverScope;
using conduit::test::Operation;
using conduit::test::SetErrorCode;
using ::testing::_;
using ::testing::AllOf;
using ::testing::AnyNumber;
using ::testing::Field;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

constexpr int32 kCodeBeforeTheCall = 5;
constexpr int32 kCodeThatRewindingSets = 7;

struct DecliningCase {
  Operation operation;
  bool clearsFirst;
  int32 codeAfterADecline;  // when rewinding sets kCodeThatRewindingSets
};

const DecliningCase kDecliningCases[] = {
    {Operation::kHandle, true, kCodeThatRewindingSets},
    {Operation::kResolve, false, 0},
    {Operation::kProcess, false, 0},
};

class Declining : public BrokerTest, public ::testing::WithParamInterface<DecliningCase> {
 protected:
  Operation Op() const { return GetParam().operation; }

  void RewindingSetsACode() {
    ON_CALL(Source(), SetPosition(0, kStreamFromStart)).WillByDefault([](auto...) {
      SetErrorCode(kCodeThatRewindingSets);
      return kTrue;
    });
  }
};

TEST_P(Declining, RewindsAndClearsOnceBeforeTheNextProviderAndNeverAfterTheOneThatAccepts) {
  auto first = AddProvider("first", 3);
  auto second = AddProvider("second", 2);
  auto third = AddProvider("third", 1);
  Accepts(*second, Op());
  int32 codeSeenBySecond = -1;
  EXPECT_CALL(*second, CanHandle(_, &Source())).WillOnce([&](auto...) {
    codeSeenBySecond = ErrorCode();
    return kTrue;
  });
  EXPECT_CALL(*third, CanHandle(_, _)).Times(0);
  EXPECT_CALL(*third, CanResolve(_, _, _)).Times(0);
  RewindingSetsACode();
  EXPECT_CALL(Source(), SetPosition(_, _)).Times(0);
  EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart)).Times(1);
  SetErrorCode(kCodeBeforeTheCall);

  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(Op(), &Source(), options));
  EXPECT_EQ(result.get(), Result());
  EXPECT_EQ(codeSeenBySecond, GetParam().codeAfterADecline);
  EXPECT_EQ(ErrorCode(), GetParam().codeAfterADecline);
}

TEST_P(Declining, LeavesTheCallerTheCodeOfTheLastDecline) {
  auto first = AddProvider("first", 2);
  auto second = AddProvider("second", 1);
  RewindingSetsACode();
  EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart)).Times(2);
  SetErrorCode(kCodeBeforeTheCall);
  const int32 sourceReferences = SourceReferences();

  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(Op(), &Source(), options));
  if (Op() == Operation::kResolve) {
    EXPECT_EQ(result.get(), &Source());
    EXPECT_EQ(SourceReferences(), sourceReferences + 1);
  } else {
    EXPECT_EQ(result.get(), nullptr);
  }
  EXPECT_EQ(ErrorCode(), GetParam().codeAfterADecline);
}

auto IsCall(host::HostCall call, int32 value) {
  return AllOf(Field(&host::HostCallEvent::call, call), Field(&host::HostCallEvent::value, value));
}

TEST_P(Declining, RewindsAndClearsInTheOrderOfTheOperation) {
  auto decliner = AddProvider("decliner");
  NiceMock<MockCallObserver> observer;
  EXPECT_CALL(observer, OnHostCall(_)).Times(AnyNumber());
  {
    InSequence order;
    if (GetParam().clearsFirst) {
      EXPECT_CALL(observer, OnHostCall(IsCall(host::HostCall::kErrorCodeSet, 0)));
      EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart));
    } else {
      EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart));
      EXPECT_CALL(observer, OnHostCall(IsCall(host::HostCall::kErrorCodeSet, 0)));
    }
  }
  SetErrorCode(kCodeBeforeTheCall);
  ObserverScope observing(&observer);
  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(Op(), &Source(), options));
}

TEST_P(Declining, SetsNoCodeWhenNoneIsSet) {
  auto decliner = AddProvider("decliner");
  NiceMock<MockCallObserver> observer;
  EXPECT_CALL(observer, OnHostCall(_)).Times(AnyNumber());
  EXPECT_CALL(observer,
              OnHostCall(Field(&host::HostCallEvent::call, host::HostCall::kErrorCodeSet)))
      .Times(0);
  ObserverScope observing(&observer);
  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(Op(), &Source(), options));
}

INSTANTIATE_TEST_SUITE_P(Operations, Declining, ::testing::ValuesIn(kDecliningCases),
                         [](const auto& info) { return NameOf(info.param.operation); });

}  // namespace
