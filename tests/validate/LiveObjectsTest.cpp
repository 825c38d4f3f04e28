// What the validator knows of a call's result without touching it, and of the references a
// call left: the witness part that marks every object of the model, and the reference watch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/Ids.h"
#include "host/application/Ledger.h"
#include "validate/Bench.h"
#include "validate/LiveObjects.h"

namespace conduit::test {
namespace {

using app::validate::CheckResult;
using app::validate::LiveObjects;
using app::validate::ReferenceWatch;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fixture whose attribute lists carry the witness part, so that LiveObjects can tell from a bare
// address which object it belongs to, or belonged to.
class Witnessed : public HostTest {
 protected:
  Witnessed() {
    // As in the validator's child: the ledger knows which objects live.
    host::Ledger::TrackObjects(true);
    // The base class is constructed first, so its fresh session is already the current one here.
    ConduitModule::RegisterWithCurrentSession();
    LiveObjects::RegisterWitness(ObjectModel());
    ObjectModel().DefineClass(kConduitAttributesClass, LiveObjects::Witnessed(AttributesClass()));
  }
  // Tracking is a setting of the whole ledger, not of this fixture, so it is switched off again
  // before the next test.
  ~Witnessed() override { host::Ledger::TrackObjects(false); }
  host::InterfacePtr<IHostUnknown> Make() {
    return host::InterfacePtr<IHostUnknown>::Adopt(
        ObjectModel().CreateObject(kConduitAttributesClass));
  }
  // The attribute list part of `object`, borrowed.
  static const IHostUnknown* PartOf(const IHostUnknown* object) {
    // The reference that QueryInterface added is dropped on return. The pointer therefore keeps
    // nothing alive, and once the object is gone it serves only as an address.
    auto part =
        host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(kIID_IConduitAttributes));
    return part.get();
  }
};

TEST_F(Witnessed, AnObjectAndItsPartsAreFoundWhileItLives) {
  auto object = Make();
  ASSERT_TRUE(object);
  const IHostUnknown* part = PartOf(object.get());
  EXPECT_EQ(LiveObjects::Find(object.get()), object.get());
  // A part's address leads to the object that owns it, not to the part.
  EXPECT_EQ(LiveObjects::Find(part), object.get());
  const int local = 0;
  EXPECT_EQ(LiveObjects::Find(&local), nullptr);
}

TEST_F(Witnessed, AResultIsToldApartWithoutBeingTouched) {
  // Starts without the dead of earlier tests, whose addresses may have been used again since.
  LiveObjects::ForgetTheDead();
  auto live = Make();
  const IHostUnknown* livePart = PartOf(live.get());
  auto doomed = Make();
  const IHostUnknown* deadPart = PartOf(doomed.get());
  // This was the only reference, so from here on deadPart dangles and must not be dereferenced;
  // the checks below pass on its address alone.
  doomed.Reset();
  const int elsewhere = 0;
  const host::HostObject* owner = nullptr;

  // An empty answer means that nothing is wrong with the result; nil is a valid result.
  EXPECT_EQ(CheckResult(nullptr, {}, &owner), "");
  EXPECT_EQ(CheckResult(livePart, {}, &owner), "");
  EXPECT_EQ(owner, live.get());
  // The address belongs to no object of the model, but it is accepted because the list names it.
  // The owner found by the previous check must also be cleared. The same address without the list
  // is refused further down.
  EXPECT_EQ(CheckResult(reinterpret_cast<const IHostUnknown*>(&elsewhere), {&elsewhere}, &owner),
            "");
  EXPECT_EQ(owner, nullptr);
  EXPECT_THAT(CheckResult(deadPart, {}, &owner), HasSubstr("destroyed before the call returned"));
  EXPECT_THAT(CheckResult(reinterpret_cast<const IHostUnknown*>(&elsewhere), {}, &owner),
              HasSubstr("not an object of the host's object model"));
  LiveObjects::ForgetTheDead();
  // Once the dead are forgotten, the same address no longer counts as that of a destroyed object.
  EXPECT_FALSE(LiveObjects::Died(deadPart));
}

// Follows the counts relative to the moment of Watch. Passing the result to Changes excuses the
// one reference that a call hands to its caller; without it, that reference is reported like any
// other.
TEST_F(Witnessed, TheWatchTellsEveryReferenceThatMovedButTheResults) {
  auto source = host::HostObject::CreateEmpty("source");
  auto result = host::HostObject::CreateEmpty("result");
  // Someone else's reference, which a call may wrongly release.
  auto other = host::InterfacePtr<host::HostObject>::Retain(source.get());
  ReferenceWatch watch;
  watch.Watch("the source", source.get());
  watch.Watch("the result", result.get());
  EXPECT_THAT(watch.Changes(), IsEmpty());

  source->AddRef();
  result->AddRef();  // the caller's reference on a result
  EXPECT_THAT(watch.Changes(result.get()), ElementsAre("left 1 more reference on the source"));
  EXPECT_THAT(watch.Changes(), ElementsAre("left 1 more reference on the source",
                                           "left 1 more reference on the result"));
  // The source stood at one above its baseline, so two releases leave it one below. The reference
  // held by `other` keeps the object alive meanwhile.
  source->Release();
  source->Release();
  EXPECT_THAT(watch.Changes(result.get()),
              ElementsAre("released 1 reference of the source that it did not own"));
  // Brings both counts back to the baseline, so that the smart pointers release only what they
  // hold and the fixture's ledger check balances.
  source->AddRef();
  result->Release();
}

// The raw Release drops the only reference, and Detach then keeps the smart pointer from releasing
// the dead object again.
TEST_F(Witnessed, TheWatchTellsAnObjectThatACallDestroyedWithoutReadingItsCount) {
  auto context = host::HostObject::CreateEmpty("context");
  ReferenceWatch watch;
  watch.Watch("the context", context.get());
  // A call that releases the reference it was lent: the last one.
  context.get()->Release();
  (void)context.Detach();
  // A destroyed object has no count left to compare, so it appears under Destroyed and not among
  // the changes.
  EXPECT_THAT(watch.Changes(), IsEmpty());
  EXPECT_THAT(watch.Destroyed(), ElementsAre("the context"));
}

TEST_F(Witnessed, TheDeadAreToldByWhatTheyWereAndWhenTheyDied) {
  const std::string call = "Handle(text)";
  // Both made first, so that the second cannot take the memory of the first.
  auto result = Make();
  auto other = Make();
  // The part has to be asked for while the object lives; afterwards only its address is used.
  const IHostUnknown* releasedPart = PartOf(result.get());
  const IHostUnknown* destroyedDuringCall = other.get();
  LiveObjects::Name(static_cast<const host::HostObject*>(result.get()),
                    "the result of Process(text)");
  // No call is set at this point, so the death is put down to the validator's own release.
  result.Reset();
  // Deaths between this line and During(nullptr) are put down to the named call.
  LiveObjects::During(&call);
  other.Reset();
  LiveObjects::During(nullptr);
  EXPECT_EQ(LiveObjects::DescribeDead(releasedPart),
            "the result of Process(text) (an object of class \"Attributes\"), destroyed when "
            "the validator released what it held of it");
  std::string when;
  // This object was never given a name, so its class alone describes it. The second argument
  // receives just the clause on when it died.
  EXPECT_EQ(LiveObjects::DescribeDead(destroyedDuringCall, &when),
            "an object of class \"Attributes\", destroyed during Handle(text)");
  EXPECT_EQ(when, "destroyed during Handle(text)");
  const int elsewhere = 0;
  // An address that never belonged to an object gets an empty description.
  EXPECT_EQ(LiveObjects::DescribeDead(&elsewhere), "");
}

}  // namespace
}  // namespace conduit::test
