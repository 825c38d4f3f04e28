#pragma once

#include <gtest/gtest.h>

#include "host/application/Ledger.h"

namespace conduit::test {

// The host's counts at one moment; ExpectUnchanged fails the test when memory leaked, a sized
// delete was wrong, or a host object is still alive, counting from then.
class LedgerBaseline {
 public:
  LedgerBaseline() noexcept
      : allocations_(host::Ledger::LiveAllocations()),
        bytes_(host::Ledger::LiveBytes()),
        badDeletes_(host::Ledger::BadDeletes()),
        objects_(host::Ledger::LiveObjects()) {}

  void ExpectUnchanged() const {
    EXPECT_EQ(host::Ledger::LiveAllocations(), allocations_) << host::Ledger::Describe();
    EXPECT_EQ(host::Ledger::LiveBytes(), bytes_) << host::Ledger::Describe();
    EXPECT_EQ(host::Ledger::BadDeletes(), badDeletes_) << host::Ledger::Describe();
    EXPECT_EQ(host::Ledger::LiveObjects(), objects_) << host::Ledger::Describe();
  }

 private:
  int64 allocations_;
  int64 bytes_;
  int64 badDeletes_;
  int64 objects_;
};

}  // namespace conduit::test
