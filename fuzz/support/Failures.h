#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "host/application/Ledger.h"

namespace fuzz {

// One step in `oneIn`, makes the host's allocator fail for the step: the k-th allocation from
// now (k up to `latest`), once or from then on. Answers whether it did; the caller stops the
// failing after the step.
inline bool MaybeFailAllocation(FuzzedDataProvider& input, int oneIn, int latest) {
  if (input.ConsumeIntegralInRange(1, oneIn) != 1) return false;
  host::Ledger::FailAllocation(
      input.ConsumeIntegralInRange(1, latest),
      input.ConsumeBool() ? host::FailureMode::kOnce : host::FailureMode::kFromThenOn);
  return true;
}

}  // namespace fuzz
