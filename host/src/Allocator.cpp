#include "host/Allocator.h"

#include <cstdint>
#include <cstdlib>

#include "LedgerState.h"
#include "host/application/Quarantine.h"

namespace host {
namespace {

// Every block carries its size and a mark in front of it, so that a sized delete can be checked
// without a table.
struct alignas(kHostAlignment) BlockHeader {
  std::size_t size;
  std::uint64_t mark;
};
constexpr std::uint64_t kLiveMark = 0xC0DEB10C4A11C8EDull;
constexpr std::uint64_t kFreedMark = 0xDEADB10CF4EEDull;

}  // namespace

void* HostNew(std::size_t size) noexcept {
  LedgerState& ledger = TheLedger();
  ++ledger.totalAllocations;
  if (ledger.ShouldFailThisAllocation() || size > SIZE_MAX - sizeof(BlockHeader)) {
    ++ledger.failedAllocations;
    return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!header) return nullptr;
  header->size = size;
  header->mark = kLiveMark;
  ++ledger.liveAllocations;
  ledger.liveBytes += static_cast<int64>(size);
  if (ledger.liveBytes > ledger.peakBytes) ledger.peakBytes = ledger.liveBytes;
  return header + 1;
}

void HostDelete(void* block, std::size_t size) noexcept {
  if (!block) return;
  LedgerState& ledger = TheLedger();
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  if (header->mark != kLiveMark) {
    ++ledger.badDeletes;  // not ours, or freed before: leave it alone
    return;
  }
  if (header->size != size) ++ledger.badDeletes;
  --ledger.liveAllocations;
  ledger.liveBytes -= static_cast<int64>(header->size);
  header->mark = kFreedMark;
  // Kept with its header, so that a second delete of it still counts as a bad one.
  const auto free = [](void* memory, std::size_t) { std::free(memory); };
  if (!Quarantine::Keep(block, header->size, free, header, 0)) std::free(header);
}

}  // namespace host
