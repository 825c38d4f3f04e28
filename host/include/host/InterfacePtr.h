/// @file
/// host::InterfacePtr, the holder of one interface reference.
#pragma once

#include <type_traits>
#include <utility>

#include "host/IHostUnknown.h"

/// The host's library as plug-ins and host applications share it.
namespace host {

/// Owns one reference on an interface, released when the holder ends: move-only.
///
/// Adopt takes over the reference a pointer already carries (from QueryInterface or
/// GetProviderAt); Retain adds a reference of its own. get() borrows; Detach hands the reference
/// on. Functions that keep a reference take a holder; functions that only look take a raw
/// pointer.
template <class T>
class InterfacePtr {
  static_assert(std::is_base_of_v<IHostUnknown, T>,
                "InterfacePtr<T>: T must derive from IHostUnknown");

 public:
  /// Holds nothing.
  InterfacePtr() noexcept = default;
  /// Holds nothing.
  InterfacePtr(std::nullptr_t) noexcept {}

  /// Takes over the reference that `pointer` carries; nil holds nothing.
  [[nodiscard]] static InterfacePtr Adopt(T* pointer) noexcept { return InterfacePtr(pointer); }
  /// Adds a reference to `pointer` and holds it; nil holds nothing.
  [[nodiscard]] static InterfacePtr Retain(T* pointer) noexcept {
    if (pointer) pointer->AddRef();
    return InterfacePtr(pointer);
  }

  /// Takes over `other`'s reference; `other` holds nothing afterwards.
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(other.Detach()) {}
  /// Releases the reference held, then takes over `other`'s.
  InterfacePtr& operator=(InterfacePtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = other.Detach();
    }
    return *this;
  }
  InterfacePtr(const InterfacePtr&) = delete;
  InterfacePtr& operator=(const InterfacePtr&) = delete;
  /// Releases the reference held.
  ~InterfacePtr() { Reset(); }

  /// The pointer, borrowed: no reference for the caller.
  T* get() const noexcept { return pointer_; }
  /// The pointer, borrowed.
  T* operator->() const noexcept { return pointer_; }
  /// The object, borrowed.
  T& operator*() const noexcept { return *pointer_; }
  /// Whether a reference is held.
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  /// Hands the reference to the caller and holds nothing.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(pointer_, nullptr); }
  /// Releases the reference held, if any, and holds nothing.
  void Reset() noexcept {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }

 private:
  explicit InterfacePtr(T* pointer) noexcept : pointer_(pointer) {}
  T* pointer_ = nullptr;
};

/// Asks `object` for `iid` and adopts the answer as an I: an empty holder when `object` is nil or
/// does not answer. The object answers an ID with a pointer to the interface that the ID names,
/// so the cast only restores the static type.
template <class I>
InterfacePtr<I> QueryInterfaceAs(const IHostUnknown* object, InterfaceID iid) {
  if (!object) return nullptr;
  return InterfacePtr<I>::Adopt(static_cast<I*>(object->QueryInterface(iid)));
}

}  // namespace host
