#pragma once

#include <cstddef>
#include <limits>
#include <new>

#include "host/Platform.h"

namespace host {

// The host's allocator. HostNew yields nil when memory runs out; HostDelete takes the size that
// was asked of HostNew. Every block comes back aligned for any fundamental type.
HOST_API void* HostNew(std::size_t size) noexcept;
HOST_API void HostDelete(void* block, std::size_t size) noexcept;

inline constexpr std::size_t kHostAlignment = 16;

// Base for classes whose objects live on the host's allocator. The non-throwing operator new
// makes a new-expression yield nil, constructing nothing, when the host has no memory.
struct HostAllocated {
  static void* operator new(std::size_t size) noexcept { return HostNew(size); }
  static void operator delete(void* block, std::size_t size) noexcept { HostDelete(block, size); }
};

// Standard-library allocator over the host's allocator. It is stateless, so a container filled
// by one plug-in can be moved into, or freed by, another.
template <class T>
struct HostAllocator {
  static_assert(alignof(T) <= kHostAlignment, "HostAllocator: the host aligns blocks to 16 bytes");
  using value_type = T;

  HostAllocator() noexcept = default;
  template <class U>
  HostAllocator(const HostAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
      throw std::bad_array_new_length();
    void* block = HostNew(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) noexcept { HostDelete(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const HostAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const HostAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace host
