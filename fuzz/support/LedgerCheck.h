#pragma once

#include "host/application/Ledger.h"

namespace fuzz {

// The host's counts when an input starts; ExpectBalanced aborts when, by the end of the input,
// host memory leaked, a sized delete was wrong, or a host object outlived it.
class LedgerSnapshot {
 public:
  LedgerSnapshot() noexcept;
  void ExpectBalanced() const;

 private:
  int64 allocations_;
  int64 bytes_;
  int64 badDeletes_;
  int64 objects_;
};

}  // namespace fuzz
