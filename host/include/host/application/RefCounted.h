#pragma once

#include <type_traits>

#include "host/IHostUnknown.h"
#include "host/application/Ledger.h"

namespace host {

// Reference counting for the host's own objects: born with one reference for their creator,
// deleted at their last Release, and counted by the ledger while they live.
template <class Interface>
class RefCounted : public Interface {
  static_assert(std::is_base_of_v<IHostUnknown, Interface>,
                "RefCounted<I>: I must derive from IHostUnknown");

 public:
  void AddRef() const override { ++references_; }
  void Release() const override {
    if (--references_ == 0) delete this;
  }
  int32 GetRefCount() const noexcept { return references_; }

  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

 protected:
  RefCounted() noexcept { Ledger::ObjectCreated(); }
  virtual ~RefCounted() { Ledger::ObjectDestroyed(); }

 private:
  mutable int32 references_ = 1;
};

}  // namespace host
