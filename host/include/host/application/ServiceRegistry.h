#pragma once

#include <map>
#include <vector>

#include "host/IHostServiceRegistry.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/application/RefCounted.h"

namespace host {

// The host's service registry: host objects listed under the service IDs that their service
// provider (kIID_IHostServiceProvider) reports, in the order they were added.
class HOST_API ServiceRegistry final : public RefCounted<IHostServiceRegistry> {
 public:
  static InterfacePtr<ServiceRegistry> Create();

  IHostUnknown* QueryInterface(InterfaceID iid) const override;
  int32 GetProviderCount(ServiceID service) const override;
  IHostUnknown* GetProviderAt(ServiceID service, int32 index) const override;

  // Lists the object, with a reference per listing, and starts its service provider. False,
  // listing nothing, when the object has no service provider.
  bool AddProvider(IHostUnknown* hostObject);
  // Takes the object out of every listing; false when it was not listed.
  bool RemoveProvider(const IHostUnknown* hostObject);
  void RemoveAll() noexcept;

 private:
  ServiceRegistry() = default;
  std::map<ServiceID, std::vector<InterfacePtr<IHostUnknown>>> providers_;
};

}  // namespace host
