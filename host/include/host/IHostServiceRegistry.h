#pragma once

#include "host/IHostUnknown.h"

class IHostServiceRegistry : public IHostUnknown {
 public:
  virtual int32 GetProviderCount(ServiceID service) const = 0;
  // The host object at a 0-based index below the count, with one reference for the caller, or
  // nil for any other index.
  virtual IHostUnknown* GetProviderAt(ServiceID service, int32 index) const = 0;

 protected:
  ~IHostServiceRegistry() = default;
};
