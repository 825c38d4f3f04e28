/// @file
/// The host's allocator, and the ways to allocate from it: host::HostAllocated for objects and
/// host::HostAllocator for containers.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

#include "host/Platform.h"

namespace host {

/// A block of `size` bytes from the host's allocator, aligned to kHostAlignment, or nil when
/// memory runs out (or a test makes the allocation fail). Every module's memory comes from here.
HOST_API void* HostNew(std::size_t size) noexcept;
/// Returns a block of HostNew; `size` is the size that was asked of HostNew. Ignores nil.
HOST_API void HostDelete(void* block, std::size_t size) noexcept;

/// The alignment of every block of HostNew, in bytes: enough for any fundamental type.
inline constexpr std::size_t kHostAlignment = 16;

/// Base for classes whose objects live on the host's allocator.
///
/// The non-throwing operator new makes a new-expression yield nil, constructing nothing, when the
/// host has no memory; the sized operator delete returns the memory.
struct HostAllocated {
  /// HostNew(size): nil when the host has no memory.
  static void* operator new(std::size_t size) noexcept { return HostNew(size); }
  /// HostDelete(block, size).
  static void operator delete(void* block, std::size_t size) noexcept { HostDelete(block, size); }
};

/// Standard-library allocator over the host's allocator; every container of a module uses it.
///
/// It throws `std::bad_alloc` when the host yields nil, and is stateless, so a container filled
/// by one plug-in can be moved into, or freed by, another.
template <class T>
struct HostAllocator {
  static_assert(alignof(T) <= kHostAlignment, "HostAllocator: the host aligns blocks to 16 bytes");
  using value_type = T;  ///< The type of the objects allocated.

  /// The allocator; all are equal.
  HostAllocator() noexcept = default;
  /// The allocator for T made from the one for U; all are equal.
  template <class U>
  HostAllocator(const HostAllocator<U>&) noexcept {}

  /// Room for `count` objects; throws `std::bad_alloc` when the host has no memory, and
  /// `std::bad_array_new_length` when the size does not fit `std::size_t`.
  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
      throw std::bad_array_new_length();
    void* block = HostNew(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  /// Returns the room of allocate(count).
  void deallocate(T* block, std::size_t count) noexcept { HostDelete(block, count * sizeof(T)); }

  /// True: memory of one is freed by any other.
  template <class U>
  bool operator==(const HostAllocator<U>&) const noexcept {
    return true;
  }
  /// False.
  template <class U>
  bool operator!=(const HostAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace host
