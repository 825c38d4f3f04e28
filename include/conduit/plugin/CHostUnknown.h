#pragma once

#include <type_traits>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"

namespace conduit {

// Base of an implementation that is one part of a host object: the three operations of
// IHostUnknown go to the owning host object, whose count governs the lifetime of all its parts.
// Objects live on the host's allocator.
template <class Interface>
class CHostUnknown : public Interface, public host::HostAllocated {
  static_assert(std::is_base_of_v<IHostUnknown, Interface>,
                "CHostUnknown<I>: declare the interface as `class I : public IHostUnknown`");

 public:
  explicit CHostUnknown(IHostUnknown* owner) noexcept : owner_(owner) {}

  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    if (!owner_) return nullptr;
    if (iid == kIID_IHostUnknown) {
      owner_->AddRef();
      return owner_;
    }
    return owner_->QueryInterface(iid);
  }
  void AddRef() const override {
    if (owner_) owner_->AddRef();
  }
  void Release() const override {
    if (owner_) owner_->Release();
  }

  CHostUnknown(const CHostUnknown&) = delete;
  CHostUnknown& operator=(const CHostUnknown&) = delete;

 protected:
  ~CHostUnknown() = default;

 private:
  // Not counted: the host object ends its parts before itself, so it outlives this object.
  IHostUnknown* const owner_;
};

}  // namespace conduit
