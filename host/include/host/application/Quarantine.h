#pragma once

#include <cstddef>

#include "host/Platform.h"

namespace host {

// What a virtual call through a stale pointer into kept memory reaches: the call's first two
// arguments (the object is one of them: on some ABIs a function that returns a class by value
// takes the result's address first) and the slot of the virtual table that it called.
using StaleCall = void (*)(const void* first, const void* second, int slot);

// Freed memory held back for a while instead of returned at once, for a host that names the
// object a plug-in used after it was gone (conduit-host validate). While it is on, every block
// that HostDelete frees and every host object that its last Release ends keeps its memory, with
// its first pointer set to a virtual table of the quarantine's own: a virtual call through a
// stale pointer to it reaches `onCall`, not whatever another object made of that memory. Once
// more than `capacity` are kept, the oldest goes back. Off by default; the host runs on one thread,
// and so does the quarantine.
class HOST_API Quarantine {
 public:
  static void Start(std::size_t capacity, StaleCall onCall) noexcept;
  // Returns every block kept and keeps none from now on.
  static void Stop() noexcept;
  // Returns every block kept; keeping goes on.
  static void Empty() noexcept;

  // Keeps `memory` for `object` (its start, or the block inside it that the caller saw) and
  // answers true; false when the quarantine is off, and the caller frees at once. `free` returns
  // `memory` of `size` bytes when its time comes: a function of the module that allocated it.
  static bool Keep(void* object, std::size_t objectSize, void (*free)(void*, std::size_t),
                   void* memory, std::size_t size) noexcept;
};

}  // namespace host
