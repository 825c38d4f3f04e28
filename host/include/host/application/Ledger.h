#pragma once

#include <string>

#include "host/Platform.h"
#include "host/Types.h"

namespace host {

enum class FailureMode { kOnce, kFromThenOn };

// What the host counts, for tests: the blocks of its allocator and its live reference-counted
// objects. The host runs on one thread; so does the ledger.
class HOST_API Ledger {
 public:
  static int64 LiveAllocations() noexcept;
  static int64 LiveBytes() noexcept;
  // The most bytes that were live at once since the process started.
  static int64 PeakBytes() noexcept;
  static int64 TotalAllocations() noexcept;  // every request since the process started
  static int64 FailedAllocations() noexcept;
  // Deletes that named another size than the one allocated, and deletes of blocks that the
  // allocator never gave out.
  static int64 BadDeletes() noexcept;
  static int64 LiveObjects() noexcept;

  // Makes the allocation `n` requests from now yield nil (1 is the next request): that one
  // only, or every one from it on.
  static void FailAllocation(int64 n, FailureMode mode) noexcept;
  static void StopFailing() noexcept;

  // One line with every count, for failure messages and the application's report.
  static std::string Describe();

  // Whether the host object at `object` lives, for a host that must not read a count from an
  // object that a plug-in's extra Release destroyed. Known only while tracking is on (off by
  // default, since it costs a set insertion per object): objects made before it was turned on
  // count as not living.
  static void TrackObjects(bool on) noexcept;
  static bool IsLiveObject(const void* object) noexcept;

  // For the host's own objects; `object` is the object's address.
  static void ObjectCreated(const void* object) noexcept;
  static void ObjectDestroyed(const void* object) noexcept;
};

// Fails allocations for the life of the guard.
class AllocationFailure {
 public:
  AllocationFailure(int64 n, FailureMode mode) noexcept { Ledger::FailAllocation(n, mode); }
  ~AllocationFailure() { Ledger::StopFailing(); }
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};

}  // namespace host
