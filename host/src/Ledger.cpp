/*
 * Keeps the process-wide counts of allocations and host objects in one LedgerState, which the
 * accessors read and Describe puts into words. A failure armed here is carried out by
 * ShouldFailThisAllocation in that state. ObjectCreated and ObjectDestroyed move the object count
 * at each call, and while tracking is on they also keep the set of addresses that IsLiveObject
 * consults.
 */
#include "host/application/Ledger.h"

#include <new>
#include <unordered_set>

#include "LedgerState.h"

namespace host {

LedgerState& TheLedger() noexcept {
  // Constant-initialised, so it is ready before any static constructor allocates.
  static constinit LedgerState state;
  return state;
}

int64 Ledger::LiveAllocations() noexcept { return TheLedger().liveAllocations; }
int64 Ledger::LiveBytes() noexcept { return TheLedger().liveBytes; }
int64 Ledger::PeakBytes() noexcept { return TheLedger().peakBytes; }
int64 Ledger::TotalAllocations() noexcept { return TheLedger().totalAllocations; }
int64 Ledger::FailedAllocations() noexcept { return TheLedger().failedAllocations; }
int64 Ledger::BadDeletes() noexcept { return TheLedger().badDeletes; }
int64 Ledger::LiveObjects() noexcept { return TheLedger().liveObjects; }

// The count starts at the next request: 1 fails that one, 3 lets two pass and fails the third.
// Zero or less disarms.
void Ledger::FailAllocation(int64 n, FailureMode mode) noexcept {
  LedgerState& state = TheLedger();
  state.untilFailure = n > 0 ? n : 0;
  state.failureMode = mode;
  // Ends a kFromThenOn failure already under way, which would otherwise go on failing requests
  // whatever n says.
  state.failingFromNowOn = false;
}

void Ledger::StopFailing() noexcept {
  LedgerState& state = TheLedger();
  state.untilFailure = 0;
  state.failingFromNowOn = false;
}

std::string Ledger::Describe() {
  const LedgerState& state = TheLedger();
  return "live allocations " + std::to_string(state.liveAllocations) + " (" +
         std::to_string(state.liveBytes) + " bytes), bad deletes " +
         std::to_string(state.badDeletes) + ", live host objects " +
         std::to_string(state.liveObjects) + ", allocations " +
         std::to_string(state.totalAllocations) + " (" + std::to_string(state.failedAllocations) +
         " failed)";
}

namespace {

// The addresses of the host objects that live, while tracking is on; nil while it is off.
std::unordered_set<const void*>*& LiveSet() noexcept {
  static constinit std::unordered_set<const void*>* live = nullptr;
  return live;
}

}  // namespace

// Turning it on twice keeps the set, and without memory for the set tracking stays off. Objects
// created earlier are not in it.
void Ledger::TrackObjects(bool on) noexcept {
  auto*& live = LiveSet();
  if (on && !live) {
    live = new (std::nothrow) std::unordered_set<const void*>();
  } else if (!on) {
    delete live;
    live = nullptr;
  }
}

// False is no proof that the object is gone: it is also the answer while tracking is off.
bool Ledger::IsLiveObject(const void* object) noexcept {
  const auto* live = LiveSet();
  return live && live->count(object) != 0;
}

void Ledger::ObjectCreated(const void* object) noexcept {
  ++TheLedger().liveObjects;
  if (auto* live = LiveSet()) {
    try {
      live->insert(object);
    } catch (...) {
      // Out of memory: the object counts as not living, which makes a check cautious, not wrong.
    }
  }
}

void Ledger::ObjectDestroyed(const void* object) noexcept {
  --TheLedger().liveObjects;
  // Erasing an address that was not recorded does nothing, so objects older than the tracking need
  // no special case.
  if (auto* live = LiveSet()) live->erase(object);
}

}  // namespace host
