/*
 * Checks what a data registry stores under a name, how many references it takes and in which order
 * it gives them back. Tests register TrackedObject parts, whose Release writes to the fixture's
 * log, then compare the log, the owners' reference counts and the registry's map with what should
 * be left. One test makes the allocations inside Register fail in turn. The reentrance suite calls
 * the registry from inside a release, while Clear or destruction is still walking the entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConduitModule.h"
#include "HostTest.h"
#include "Parts.h"
#include "conduit/IDataRegistry.h"
#include "conduit/Ids.h"
#include "host/application/HostObject.h"

namespace {

using conduit::test::ConduitModule;
using host::HostObject;
using host::InterfacePtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An object to store: every Release made through it is logged, and may run a callback first,
// as a released object's own code would.
class TrackedObject final : public conduit::test::Part<IHostUnknown> {
 public:
  TrackedObject(IHostUnknown* owner, std::string name, std::vector<std::string>* log)
      : Part(owner), name_(std::move(name)), log_(log) {}

  void Release() const override {
    // The entry is logged before the callback runs, so a release that the callback causes would
    // appear after this one, in true call order.
    log_->push_back(name_);
    // The exchange empties onRelease before calling it, so a callback that leads back to this
    // Release runs only once.
    if (onRelease) std::exchange(onRelease, nullptr)();
    // This comes last because it may give up the final reference; no member is touched after it.
    Part::Release();
  }

  // Mutable because Release is const and yet has to empty it.
  mutable std::function<void()> onRelease;

 private:
  std::string name_;
  // Borrowed: the log must outlive the last Release made through this object.
  std::vector<std::string>* log_;
};

// Keeps a tracked part alive together with the host object that it belongs to. The owner pointer
// accounts for one reference, so a count of 1 means that the registry holds none and 2 that it
// holds one.
struct Tracked {
  InterfacePtr<HostObject> owner;
  // A raw pointer without a reference of its own, usable while owner is set.
  TrackedObject* object;
  int32 References() const { return owner->GetRefCount(); }
};

class DataRegistryTest : public conduit::test::HostTest {
 protected:
  DataRegistryTest() {
    ConduitModule::RegisterWithCurrentSession();
    host_ = HostObject::Create(ObjectModel(), conduit::test::DataRegistryClass());
    registry_ = host::QueryInterfaceAs<IDataRegistry>(host_.get(), conduit::kIID_IDataRegistry);
  }

  Tracked MakeTracked(const std::string& name) {
    // The name goes in twice: once for the host object and once, with the log, for the
    // TrackedObject constructor.
    auto [owner, object] =
        conduit::test::MakeObjectWithPart<TrackedObject>(name.c_str(), {}, name, &releases_);
    return {std::move(owner), object};
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, object] : registry_->GetMap()) names.push_back(name.ToUTF8());
    return names;
  }

  // Declared first, so that it outlives the releases that the registry's end makes.
  std::vector<std::string> releases_;
  InterfacePtr<HostObject> host_;
  // Members end in reverse order, so this pointer goes before host_, the same order in which the
  // destruction tests reset them.
  InterfacePtr<IDataRegistry> registry_;
};

TEST_F(DataRegistryTest, NewRegistryIsEmpty) {
  ASSERT_TRUE(registry_);
  EXPECT_EQ(registry_->Lookup("anything"), nullptr);
  EXPECT_TRUE(registry_->GetMap().empty());
  // Clearing an empty registry must pass without a release.
  registry_->Clear();
  EXPECT_TRUE(releases_.empty());
}

TEST_F(DataRegistryTest, RegisterStoresThePointerWithOneReference) {
  Tracked a = MakeTracked("a");
  registry_->Register("a", a.object);
  EXPECT_EQ(registry_->Lookup(HostString("a")), a.object);
  EXPECT_EQ(a.References(), 2);
  EXPECT_EQ(registry_->Lookup("b"), nullptr);
  EXPECT_EQ(a.References(), 2);  // a lookup takes no reference
}

TEST_F(DataRegistryTest, FirstRegistrationOfANameStays) {
  Tracked first = MakeTracked("first");
  Tracked second = MakeTracked("second");
  registry_->Register("name", first.object);
  registry_->Register("name", second.object);
  // Repeating the first pair must not take another reference: the count checked below stays 2, not
  // 3.
  registry_->Register("name", first.object);
  EXPECT_EQ(registry_->Lookup("name"), first.object);
  EXPECT_EQ(registry_->GetMap().size(), 1u);
  EXPECT_EQ(first.References(), 2);
  EXPECT_EQ(second.References(), 1);
}

TEST_F(DataRegistryTest, OneObjectUnderTwoNamesIsReferencedAndReleasedTwice) {
  Tracked a = MakeTracked("a");
  registry_->Register("x", a.object);
  registry_->Register("y", a.object);
  // The owner's own reference plus one for each of the two names makes 3; Clear brings it back to
  // 1 with two log entries.
  EXPECT_EQ(a.References(), 3);
  registry_->Clear();
  EXPECT_THAT(releases_, ElementsAre("a", "a"));
  EXPECT_EQ(a.References(), 1);
}

TEST_F(DataRegistryTest, ClearReleasesInAscendingNameOrderAndTakesNewEntriesAfterwards) {
  // Registered as c, a, b, so that neither the order of registration nor its reverse could pass
  // for the name order expected below.
  Tracked c = MakeTracked("c"), a = MakeTracked("a"), b = MakeTracked("b");
  registry_->Register("c", c.object);
  registry_->Register("a", a.object);
  registry_->Register("b", b.object);
  registry_->Clear();
  EXPECT_THAT(releases_, ElementsAre("a", "b", "c"));
  EXPECT_EQ(registry_->Lookup("a"), nullptr);
  EXPECT_TRUE(registry_->GetMap().empty());

  registry_->Register("a", a.object);
  EXPECT_EQ(registry_->Lookup("a"), a.object);
}

TEST_F(DataRegistryTest, DestructionReleasesEveryEntryOnceInAscendingNameOrder) {
  Tracked b = MakeTracked("b"), a = MakeTracked("a");
  registry_->Register("b", b.object);
  registry_->Register("a", a.object);
  // Both pointers are dropped to let the registry end, while a and b keep their objects alive so
  // that the counts can still be read.
  registry_.Reset();
  host_.Reset();
  EXPECT_THAT(releases_, ElementsAre("a", "b"));
  EXPECT_EQ(a.References(), 1);
  EXPECT_EQ(b.References(), 1);
}

TEST_F(DataRegistryTest, EmptyNameIsANameLikeAnyOther) {
  Tracked a = MakeTracked("a");
  registry_->Register("", a.object);
  EXPECT_EQ(registry_->Lookup(""), a.object);
  EXPECT_THAT(Names(), ElementsAre(""));
}

TEST_F(DataRegistryTest, MapViewShowsLaterRegistrations) {
  // Taken while the registry is empty. Were the result a copy, its size would still be 0 after the
  // registration below.
  const RegistryMap& view = registry_->GetMap();
  Tracked a = MakeTracked("a");
  registry_->Register("a", a.object);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view.begin()->second, a.object);
}

TEST_F(DataRegistryTest, NilObjectIsNotStored) {
  registry_->Register("nothing", nullptr);
  EXPECT_TRUE(registry_->GetMap().empty());
}

TEST_F(DataRegistryTest, RegisterWithoutMemoryLeavesTheRegistryUnchangedAtEveryStep) {
  Tracked kept = MakeTracked("kept");
  Tracked added = MakeTracked("added");
  registry_->Register("kept", kept.object);
  bool completed = false;
  // The first pass fails allocation 1 of Register, the second pass allocation 2, and so on. Once
  // Register needs fewer allocations than the number set to fail, it completes and ends the loop,
  // so the number of allocations need not be known here.
  for (int64 failing = 1; !completed; ++failing) {
    host::AllocationFailure failure(failing, host::FailureMode::kOnce);
    try {
      registry_->Register("a name long enough to need its own buffer", added.object);
      completed = true;
    } catch (const std::bad_alloc&) {
      // The failure object is still in scope in this handler. With kOnce it has already been
      // spent, so the strings that Names builds can be allocated.
      EXPECT_THAT(Names(), ElementsAre("kept")) << "failing allocation " << failing;
      EXPECT_EQ(added.References(), 1) << "failing allocation " << failing;
    }
  }
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_EQ(added.References(), 2);
}

// What a released object's code may do with the registry while Clear or destruction walks it.
struct ReentrantCase {
  const char* name;
  std::function<void(IDataRegistry&, IHostUnknown* stranger)> callBack;
  std::function<void(IDataRegistry&)> expectDuringWalk;
};

class DataRegistryReentrance : public DataRegistryTest,
                               public ::testing::WithParamInterface<ReentrantCase> {};

TEST_P(DataRegistryReentrance, ClearToleratesCallsFromAReleasedObject) {
  Tracked a = MakeTracked("a"), b = MakeTracked("b"), stranger = MakeTracked("stranger");
  registry_->Register("a", a.object);
  registry_->Register("b", b.object);
  // Only a gets a callback. It comes first in name order, so b is still waiting for its release
  // when the callback runs.
  a.object->onRelease = [&] {
    GetParam().callBack(*registry_, stranger.object);
    GetParam().expectDuringWalk(*registry_);
  };
  registry_->Clear();
  // One entry for each object shows that a nested call neither repeats a release nor keeps the
  // walk from reaching b.
  EXPECT_THAT(releases_, ElementsAre("a", "b"));
  EXPECT_TRUE(registry_->GetMap().empty());
  EXPECT_EQ(a.References(), 1);
  EXPECT_EQ(b.References(), 1);
  // Still 1: a registration attempted during the walk took no reference.
  EXPECT_EQ(stranger.References(), 1);
}

TEST_P(DataRegistryReentrance, DestructionToleratesCallsFromAReleasedObject) {
  Tracked a = MakeTracked("a"), b = MakeTracked("b"), stranger = MakeTracked("stranger");
  registry_->Register("a", a.object);
  registry_->Register("b", b.object);
  // The callback needs a plain pointer because registry_ is already null when it runs. The object
  // behind it is still being destroyed at that point, so the call reaches a registry whose end has
  // begun.
  IDataRegistry* registry = registry_.get();
  a.object->onRelease = [&] {
    GetParam().callBack(*registry, stranger.object);
    GetParam().expectDuringWalk(*registry);
  };
  registry_.Reset();
  host_.Reset();
  EXPECT_THAT(releases_, ElementsAre("a", "b"));
  EXPECT_EQ(a.References(), 1);
  EXPECT_EQ(b.References(), 1);
  EXPECT_EQ(stranger.References(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DataRegistryReentrance,
    ::testing::Values(
        ReentrantCase{"LookupStillFindsEveryEntry",
                      [](IDataRegistry& registry, IHostUnknown*) { registry.Lookup("b"); },
                      [](IDataRegistry& registry) {
                        // The entry being released is still found; entries do not leave the map
                        // one by one during the walk.
                        EXPECT_NE(registry.Lookup("a"), nullptr);
                        EXPECT_NE(registry.Lookup("b"), nullptr);
                        EXPECT_EQ(registry.GetMap().size(), 2u);
                      }},
        ReentrantCase{"RegisterStoresNothing",
                      [](IDataRegistry& registry, IHostUnknown* stranger) {
                        // This name sorts before "a" and the next one after "b", so registration
                        // is tried on both sides of the walk's position.
                        registry.Register("0 before a", stranger);
                        registry.Register("z after b", stranger);
                      },
                      [](IDataRegistry& registry) {
                        EXPECT_EQ(registry.Lookup("0 before a"), nullptr);
                        EXPECT_EQ(registry.Lookup("z after b"), nullptr);
                      }},
        ReentrantCase{"ClearDoesNothingMore",
                      [](IDataRegistry& registry, IHostUnknown*) { registry.Clear(); },
                      [](IDataRegistry& registry) { EXPECT_EQ(registry.GetMap().size(), 2u); }}),
    [](const ::testing::TestParamInfo<ReentrantCase>& info) { return info.param.name; });

}  // namespace
