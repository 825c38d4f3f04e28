/*
 * Copies four counters of the host's ledger at construction and later requires exactly the same
 * values, so a count that fell aborts just like one that rose, with the ledger's description in
 * the message.
 */
#include "LedgerCheck.h"

#include "Check.h"

namespace fuzz {

LedgerSnapshot::LedgerSnapshot() noexcept
    : allocations_(host::Ledger::LiveAllocations()),
      bytes_(host::Ledger::LiveBytes()),
      badDeletes_(host::Ledger::BadDeletes()),
      objects_(host::Ledger::LiveObjects()) {}

void LedgerSnapshot::ExpectBalanced() const {
  FUZZ_CHECK(
      host::Ledger::LiveAllocations() == allocations_ && host::Ledger::LiveBytes() == bytes_ &&
          host::Ledger::BadDeletes() == badDeletes_ && host::Ledger::LiveObjects() == objects_,
      "the host's ledger is not balanced at the end of the input: " + host::Ledger::Describe());
}

}  // namespace fuzz
