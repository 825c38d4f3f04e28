#pragma once

#include <type_traits>
#include <utility>

#include "host/IHostUnknown.h"

namespace host {

// Owns one reference on an interface. Adopt takes over the reference a pointer already carries
// (from QueryInterface or GetProviderAt); Retain adds a reference of its own. get() borrows.
template <class T>
class InterfacePtr {
  static_assert(std::is_base_of_v<IHostUnknown, T>,
                "InterfacePtr<T>: T must derive from IHostUnknown");

 public:
  InterfacePtr() noexcept = default;
  InterfacePtr(std::nullptr_t) noexcept {}

  [[nodiscard]] static InterfacePtr Adopt(T* pointer) noexcept { return InterfacePtr(pointer); }
  [[nodiscard]] static InterfacePtr Retain(T* pointer) noexcept {
    if (pointer) pointer->AddRef();
    return InterfacePtr(pointer);
  }

  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(other.Detach()) {}
  InterfacePtr& operator=(InterfacePtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = other.Detach();
    }
    return *this;
  }
  InterfacePtr(const InterfacePtr&) = delete;
  InterfacePtr& operator=(const InterfacePtr&) = delete;
  ~InterfacePtr() { Reset(); }

  T* get() const noexcept { return pointer_; }
  T* operator->() const noexcept { return pointer_; }
  T& operator*() const noexcept { return *pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  // Hands the reference to the caller.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(pointer_, nullptr); }
  void Reset() noexcept {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }

 private:
  explicit InterfacePtr(T* pointer) noexcept : pointer_(pointer) {}
  T* pointer_ = nullptr;
};

// Asks `object` for `iid` and adopts the answer as an I. The object answers an ID with a pointer
// to the interface that the ID names, so the cast only restores the static type.
template <class I>
InterfacePtr<I> QueryInterfaceAs(const IHostUnknown* object, InterfaceID iid) {
  if (!object) return nullptr;
  return InterfacePtr<I>::Adopt(static_cast<I*>(object->QueryInterface(iid)));
}

}  // namespace host
