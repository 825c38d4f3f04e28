/*
 * Checks the host's allocation functions against the Ledger's counts of live memory and of bad
 * deletes. A test that takes a LedgerBaseline has to give back its blocks before it calls
 * ExpectUnchanged. An AllocationFailure makes chosen requests fail, counted from its construction,
 * until it goes out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LedgerCheck.h"
#include "host/Allocator.h"
#include "host/application/Ledger.h"

namespace {

using host::FailureMode;
using host::Ledger;

TEST(Allocator, CountsLiveBlocksAndBytes) {
  conduit::test::LedgerBaseline baseline;
  void* a = host::HostNew(24);
  void* b = host::HostNew(8);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % host::kHostAlignment, 0u);
  host::HostDelete(a, 24);
  host::HostDelete(b, 8);
  // Deleting null is allowed and must leave the counts as they were.
  host::HostDelete(nullptr, 0);
  baseline.ExpectUnchanged();
}

TEST(Allocator, ReportsASizedDeleteWithTheWrongSize) {
  // The count is shared by the whole process, so only its growth is compared.
  const int64 before = Ledger::BadDeletes();
  host::HostDelete(host::HostNew(16), 32);
  EXPECT_EQ(Ledger::BadDeletes(), before + 1);
}

struct FailureCase {
  FailureMode mode;
  std::vector<bool> expectedSuccesses;  // of five requests, failing from the third
};

class AllocationFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AllocationFailureTest, FailsTheNthRequest) {
  conduit::test::LedgerBaseline baseline;
  std::vector<bool> successes;
  {
    // Requests 1 and 2 succeed and 3 fails in both modes; the mode decides over 4 and 5.
    host::AllocationFailure failure(3, GetParam().mode);
    for (int i = 0; i < 5; ++i) {
      void* block = host::HostNew(4);
      successes.push_back(block != nullptr);
      // For a failed request this deletes null with a size of 4, which must not count either.
      host::HostDelete(block, 4);
    }
  }
  EXPECT_EQ(successes, GetParam().expectedSuccesses);
  // For kFromThenOn this shows that the failing stops with the scope above.
  void* afterwards = host::HostNew(4);
  EXPECT_NE(afterwards, nullptr);
  host::HostDelete(afterwards, 4);
  baseline.ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AllocationFailureTest,
    ::testing::Values(FailureCase{FailureMode::kOnce, {true, true, false, true, true}},
                      FailureCase{FailureMode::kFromThenOn, {true, true, false, false, false}}));

TEST(Allocator, StandardAllocatorThrowsWhenTheHostHasNoMemory) {
  conduit::test::LedgerBaseline baseline;
  {
    // The vector lives in an inner scope so that its buffer is freed before the baseline is
    // compared.
    std::vector<int, host::HostAllocator<int>> numbers;
    {
      host::AllocationFailure failure(1, FailureMode::kOnce);
      EXPECT_THROW(numbers.push_back(1), std::bad_alloc);
    }
    EXPECT_TRUE(numbers.empty());
    numbers.push_back(1);
    EXPECT_EQ(numbers.front(), 1);
  }
  baseline.ExpectUnchanged();
}

}  // namespace
