#pragma once

#include "host/Types.h"
#include "host/application/Ledger.h"

namespace host {

struct LedgerState {
  int64 liveAllocations = 0;
  int64 liveBytes = 0;
  int64 peakBytes = 0;  // the most live bytes at any time
  int64 totalAllocations = 0;
  int64 failedAllocations = 0;
  int64 badDeletes = 0;
  int64 liveObjects = 0;

  // Requests still to pass before the failing one; 0 when no failure is armed.
  int64 untilFailure = 0;
  FailureMode failureMode = FailureMode::kOnce;
  bool failingFromNowOn = false;

  bool ShouldFailThisAllocation() noexcept {
    if (failingFromNowOn) return true;
    if (untilFailure == 0 || --untilFailure > 0) return false;
    failingFromNowOn = failureMode == FailureMode::kFromThenOn;
    return true;
  }
};

LedgerState& TheLedger() noexcept;

}  // namespace host
