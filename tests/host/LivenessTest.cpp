// What the host tells a validator of objects and memory that a plug-in may have let go: whether a
// host object lives, and, with the quarantine on, which stale object a virtual call went to.
#include <gtest/gtest.h>

#include "LedgerCheck.h"
#include "host/Allocator.h"
#include "host/FixedServiceProvider.h"
#include "host/application/HostObject.h"
#include "host/application/Ledger.h"
#include "host/application/Quarantine.h"

namespace {

using host::Ledger;
using host::Quarantine;

TEST(Ledger, KnowsWhichHostObjectsLiveWhileItTracksThem) {
  conduit::test::LedgerBaseline baseline;
  auto untracked = host::HostObject::CreateEmpty("before");
  Ledger::TrackObjects(true);
  auto object = host::HostObject::CreateEmpty("object");
  const void* address = object.get();
  EXPECT_TRUE(Ledger::IsLiveObject(address));
  EXPECT_FALSE(Ledger::IsLiveObject(untracked.get()));  // made before tracking began
  object.Reset();
  EXPECT_FALSE(Ledger::IsLiveObject(address));
  auto again = host::HostObject::CreateEmpty("again");
  Ledger::TrackObjects(false);
  EXPECT_FALSE(Ledger::IsLiveObject(again.get()));
  again.Reset();
  untracked.Reset();
  baseline.ExpectUnchanged();
}

// Calls through stale pointers, which a sanitizer's check of the virtual table would stop first.
__attribute__((no_sanitize("undefined"))) void Release(const IHostUnknown* stale) {
  stale->Release();
}
__attribute__((no_sanitize("undefined"))) void AddRef(const IHostUnknown* stale) {
  stale->AddRef();
}
__attribute__((no_sanitize("undefined"))) ServiceID ServiceOf(IHostServiceProvider* stale) {
  return stale->GetServiceID();
}

// What the handler saw; it throws, so that the test goes on where a validator would end.
struct StaleCall {
  const void* first;
  const void* second;
  int slot;
};
StaleCall gSeen;
void Throw(const void* first, const void* second, int slot) {
  gSeen = {first, second, slot};
  throw gSeen;
}

class Quarantined : public ::testing::Test {
 protected:
  Quarantined() { Quarantine::Start(4, &Throw); }
  ~Quarantined() override { Quarantine::Stop(); }
};

TEST_F(Quarantined, AStaleCallOnAHostObjectReachesTheHandler) {
  conduit::test::LedgerBaseline baseline;
  auto object = host::HostObject::CreateEmpty("object");
  const IHostUnknown* stale = object.get();
  object.Reset();
  EXPECT_THROW(Release(stale), StaleCall);
  EXPECT_EQ(gSeen.first, stale);
  EXPECT_EQ(gSeen.slot, 2);  // QueryInterface, AddRef, Release
  baseline.ExpectUnchanged();
}

TEST_F(Quarantined, AStaleCallOnAFreedHostBlockReachesTheHandler) {
  // A part of a host object, as plug-ins make them: on the host's allocator, its virtual table
  // first.
  conduit::test::LedgerBaseline baseline;
  auto* part = new FixedServiceProvider(nullptr, 7);
  ASSERT_NE(part, nullptr);
  IHostServiceProvider* volatile stale = part;  // as a plug-in keeps it
  delete part;
  EXPECT_THROW(ServiceOf(stale), StaleCall);
  EXPECT_TRUE(gSeen.first == stale || gSeen.second == stale);
  baseline.ExpectUnchanged();
}

TEST_F(Quarantined, AFreedBlockStaysFreedForTheLedgerAndASecondDeleteIsABadOne) {
  const int64 badDeletes = Ledger::BadDeletes();
  void* block = host::HostNew(32);
  host::HostDelete(block, 32);
  EXPECT_EQ(Ledger::BadDeletes(), badDeletes);
  host::HostDelete(block, 32);
  EXPECT_EQ(Ledger::BadDeletes(), badDeletes + 1);
}

TEST_F(Quarantined, KeepsTheLatestAndReturnsTheOldest) {
  conduit::test::LedgerBaseline baseline;
  // Past its capacity the oldest goes back; emptied, it keeps on keeping.
  for (int i = 0; i < 10; ++i) host::HostDelete(host::HostNew(8), 8);
  Quarantine::Empty();
  auto object = host::HostObject::CreateEmpty("object");
  const IHostUnknown* stale = object.get();
  object.Reset();
  EXPECT_THROW(AddRef(stale), StaleCall);
  EXPECT_EQ(gSeen.slot, 1);
  baseline.ExpectUnchanged();
}

}  // namespace
