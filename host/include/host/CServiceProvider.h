#pragma once

#include "host/Allocator.h"
#include "host/IHostServiceProvider.h"
#include "host/Platform.h"

// Base of a plug-in's service provider: it forwards the interface query and the reference count
// to the owning host object, and reports the one ID of GetServiceID.
class HOST_API CServiceProvider : public IHostServiceProvider, public host::HostAllocated {
 public:
  explicit CServiceProvider(IHostUnknown* owner) noexcept;

  IHostUnknown* QueryInterface(InterfaceID iid) const override;
  void AddRef() const override;
  void Release() const override;
  bool16 HasMultipleIDs() const override;
  void GetServiceIDs(ServiceIDList& ids) const override;

  virtual ~CServiceProvider();

 private:
  // Not owned: the host object destroys its parts before itself.
  IHostUnknown* const owner_;
};
