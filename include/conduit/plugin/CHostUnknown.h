/// @file
/// conduit::CHostUnknown, the forwarding base of an implementation that is a part of a host object.
#pragma once

#include <type_traits>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"

namespace conduit {

/// Base of an implementation that is one part of a host object.
///
/// The three operations of IHostUnknown go to the owning host object, whose count governs the
/// lifetime of all its parts: the part keeps no count of its own. Objects live on the host's
/// allocator, so that Factory's Create answers nil when the host has no memory.
template <class Interface>
class CHostUnknown : public Interface, public host::HostAllocated {
  static_assert(std::is_base_of_v<IHostUnknown, Interface>,
                "CHostUnknown<I>: declare the interface as `class I : public IHostUnknown`");

 public:
  /// A part of `owner`, which it does not count: the host object ends its parts before itself.
  explicit CHostUnknown(IHostUnknown* owner) noexcept : owner_(owner) {}

  /// The owner's answer; kIID_IHostUnknown answers the owner itself, with a reference. Nil
  /// without an owner.
  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    if (!owner_) return nullptr;
    if (iid == kIID_IHostUnknown) {
      owner_->AddRef();
      return owner_;
    }
    return owner_->QueryInterface(iid);
  }
  /// Adds a reference to the owner.
  void AddRef() const override {
    if (owner_) owner_->AddRef();
  }
  /// Drops a reference of the owner; the last one ends the host object and all its parts.
  void Release() const override {
    if (owner_) owner_->Release();
  }

  CHostUnknown(const CHostUnknown&) = delete;
  CHostUnknown& operator=(const CHostUnknown&) = delete;

 protected:
  /// Called through the derived class's destructor, from the record's destroy function.
  ~CHostUnknown() = default;

 private:
  // Not counted: the host object ends its parts before itself, so it outlives this object.
  IHostUnknown* const owner_;
};

}  // namespace conduit
