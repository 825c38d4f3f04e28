/// @file
/// conduit::Factory, the create, destroy and size functions of an implementation record.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "host/IHostUnknown.h"

namespace conduit {

/// Whether T has a class-level operator new that does not throw, so that a new-expression of T
/// yields nil when that operator new does.
template <class T, class = void>
struct HasNonThrowingClassNew : std::false_type {};
template <class T>
struct HasNonThrowingClassNew<T, std::void_t<decltype(T::operator new (std::size_t{}))>>
    : std::bool_constant<noexcept(T::operator new (std::size_t{}))> {};

/// The create, destroy and size functions of an implementation record for `Implementation`.
///
/// `Implementation` derives from CHostUnknown or CServiceProvider (both on the host's allocator)
/// and is made from its owner alone; a static_assert names the fix otherwise.
template <class Implementation>
struct Factory {
  static_assert(std::is_base_of_v<IHostUnknown, Implementation>,
                "Factory<T>: T must derive from CHostUnknown<I> or CServiceProvider");
  static_assert(HasNonThrowingClassNew<Implementation>::value,
                "Factory<T>: T must allocate through a non-throwing operator new, so that Create "
                "yields nil when the host has no memory; derive from host::HostAllocated");

  /// A new part of `owner`, or nil, when the host has no memory: for the object, constructing
  /// nothing, or for what its constructor allocates (with Microsoft's library an empty std::map
  /// allocates its head node), undoing what it built. It takes no reference on `owner`.
  static IHostUnknown* Create(IHostUnknown* owner) {
    try {
      return new Implementation(owner);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  /// Ends an object that Create made; ignores nil.
  static void Destroy(IHostUnknown* object) { delete static_cast<Implementation*>(object); }

  /// `sizeof(Implementation)`, the bytes that Create asks of the host.
  static std::size_t GetSize() { return sizeof(Implementation); }
};

}  // namespace conduit
