// Resolve: providers may claim the source for their own Resolve, a nil answer passes the source
// on, and when nothing comes of it the caller gets the source itself back.
#include <string>

#include "BrokerTest.h"
#include "conduit/Ids.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::NewReferenceTo;
using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

using ResolveTest = BrokerTest;

// What the caller passes as the context, and so what the providers get.
enum class Context { kNil, kWithoutTheInterface, kWithTheInterface };

// The parameter comes in through WithParamInterface because BrokerTest is already the fixture, and
// TestWithParam would bring in a second Test base.
class ResolveContext : public BrokerTest, public ::testing::WithParamInterface<Context> {};

// A provider gets the context in two forms: the object the caller passed, as the last argument,
// and that object's answer for the context interface, as the first.
TEST_P(ResolveContext, PassesTheContextAndWhatItAnswersForTheContextInterface) {
  host::InterfacePtr<host::HostObject> context;
  // Stays null for kNil and for kWithoutTheInterface. Those two cases differ only in
  // context.get(), which is null in the first and an object in the second.
  IHostUnknown* contextInterface = nullptr;
  if (GetParam() == Context::kWithoutTheInterface) context = host::HostObject::CreateEmpty("plain");
  if (GetParam() == Context::kWithTheInterface) {
    auto made = MakeContext();
    context = std::move(made.object);
    contextInterface = made.part;
  }
  auto provider = AddProvider("provider");
  EXPECT_CALL(*provider, CanResolve(contextInterface, &Source(), context.get()))
      .WillOnce(Return(kTrue));
  EXPECT_CALL(*provider, Resolve(contextInterface, &Source(), context.get()))
      .WillOnce(NewReferenceTo(Result()));

  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Broker().Resolve(&Source(), context.get()));
  EXPECT_EQ(result.get(), Result());
  if (context) {
    // The one reference left is the test's own, so whatever the broker took on the context during
    // the call has been released again.
    EXPECT_EQ(context->GetRefCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ResolveContext,
                         ::testing::Values(Context::kNil, Context::kWithoutTheInterface,
                                           Context::kWithTheInterface),
                         [](const auto& info) -> std::string {
                           switch (info.param) {
                             case Context::kNil:
                               return "Nil";
                             case Context::kWithoutTheInterface:
                               return "WithoutTheInterface";
                             case Context::kWithTheInterface:
                               return "WithTheInterface";
                           }
                           // Not reached for the three values above; it gives the function a
                           // return on every path.
                           return "?";
                         });

TEST_F(ResolveTest, RewindsAfterAClaimThatResolvesNothingAndAsksTheNextProviderToResolveFirst) {
  // The claiming provider has 2 and the next one 1, and the higher number is asked first.
  auto claiming = AddProvider("claiming", 2);
  auto next = AddProvider("next", 1);
  // A provider that claims the source is not asked to handle it as well, even after its Resolve
  // came to nil.
  EXPECT_CALL(*claiming, CanHandle(_, _)).Times(0);
  {
    // Ties the calls below to this order, so a rewind that came only after the next provider was
    // asked would fail the test.
    InSequence order;
    EXPECT_CALL(*claiming, CanResolve(nullptr, &Source(), nullptr)).WillOnce(Return(kTrue));
    EXPECT_CALL(*claiming, Resolve(nullptr, &Source(), nullptr)).WillOnce(Return(nullptr));
    EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart));
    // Each provider gets its own chance to claim. This one declines, and only then is it asked the
    // ordinary way, through CanHandle and Handle.
    EXPECT_CALL(*next, CanResolve(nullptr, &Source(), nullptr)).WillOnce(Return(kFalse));
    EXPECT_CALL(*next, CanHandle(nullptr, &Source())).WillOnce(Return(kTrue));
    EXPECT_CALL(*next, Handle(nullptr, &Source(), _)).WillOnce(NewReferenceTo(Result()));
  }
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Broker().Resolve(&Source(), nullptr));
  EXPECT_EQ(result.get(), Result());
}

TEST_F(ResolveTest, PassesTheSourceOnWhenAnAcceptingProviderHandlesItToNil) {
  auto first = AddProvider("first", 2);
  auto second = AddProvider("second", 1);
  EXPECT_CALL(*first, CanHandle(_, _)).WillOnce(Return(kTrue));
  EXPECT_CALL(*first, Handle(_, _, _)).WillOnce(Return(nullptr));
  Accepts(*second, conduit::test::Operation::kResolve);
  // Exactly one rewind: after the first provider's nil and before the second reads. The second
  // one's success needs none.
  EXPECT_CALL(Source(), SetPosition(0, kStreamFromStart)).Times(1);
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Broker().Resolve(&Source(), nullptr));
  EXPECT_EQ(result.get(), Result());
}

TEST_F(ResolveTest, WithoutProvidersHandsBackTheSourceWithOneMoreReference) {
  // Counted beforehand, since the test relies only on the difference that the call makes.
  const int32 references = SourceReferences();
  IHostUnknown* result = Broker().Resolve(&Source(), nullptr);
  EXPECT_EQ(result, &Source());
  EXPECT_EQ(SourceReferences(), references + 1);
  // The result is a raw pointer that carries a reference of its own, so the test gives it back by
  // hand.
  result->Release();
}

}  // namespace
