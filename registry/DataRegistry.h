#pragma once

#include "conduit/IDataRegistry.h"
#include "conduit/RegistryMap.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// Interface pointers under names, one reference held per stored pointer. The release walk of
// Clear and of destruction may run the released objects' code; while it runs, Lookup still finds
// every entry, Register stores nothing and Clear does nothing more.
class DataRegistry final : public CHostUnknown<IDataRegistry> {
 public:
  // Not noexcept: Microsoft's std::map allocates its head node when it is made, and throws
  // std::bad_alloc when the host has no memory for it.
  explicit DataRegistry(IHostUnknown* owner) : CHostUnknown(owner) {}

  void Register(const HostString& name, IHostUnknown* object) override;
  IHostUnknown* Lookup(const HostString& name) const override;
  const RegistryMap& GetMap() const override { return entries_; }
  void Clear() override;

  virtual ~DataRegistry() { Clear(); }

 private:
  RegistryMap entries_;
  bool releasing_ = false;
};

}  // namespace conduit
