#pragma once

#include <vector>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"

using ServiceIDList = std::vector<ServiceID, host::HostAllocator<ServiceID>>;

// The part of a host object that tells the service registry which services the object provides.
class IHostServiceProvider : public IHostUnknown {
 public:
  // Called once the host object is listed with the registry.
  virtual void Startup() = 0;
  virtual ServiceID GetServiceID() const = 0;
  virtual int32 GetInterfaceVersion() const = 0;
  virtual bool16 IsDefaultProvider() const = 0;
  // When true, the registry lists the object under every ID of GetServiceIDs.
  virtual bool16 HasMultipleIDs() const = 0;
  virtual void GetServiceIDs(ServiceIDList& ids) const = 0;
  virtual int32 GetStartupPhase() const = 0;

 protected:
  ~IHostServiceProvider() = default;
};
