#pragma once

#include <cstddef>
#include <type_traits>

#include "host/IHostUnknown.h"

namespace conduit {

template <class T, class = void>
struct HasNonThrowingClassNew : std::false_type {};
template <class T>
struct HasNonThrowingClassNew<T, std::void_t<decltype(T::operator new (std::size_t{}))>>
    : std::bool_constant<noexcept(T::operator new (std::size_t{}))> {};

// The create, destroy and size functions of an implementation record.
template <class Implementation>
struct Factory {
  static_assert(std::is_base_of_v<IHostUnknown, Implementation>,
                "Factory<T>: T must derive from CHostUnknown<I> or CServiceProvider");
  static_assert(HasNonThrowingClassNew<Implementation>::value,
                "Factory<T>: T must allocate through a non-throwing operator new, so that Create "
                "yields nil when the host has no memory; derive from host::HostAllocated");

  // The new-expression yields nil, constructing nothing, when the host's allocator does.
  static IHostUnknown* Create(IHostUnknown* owner) { return new Implementation(owner); }

  static void Destroy(IHostUnknown* object) { delete static_cast<Implementation*>(object); }

  static std::size_t GetSize() { return sizeof(Implementation); }
};

}  // namespace conduit
