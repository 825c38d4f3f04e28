/// @file
/// The host's service registry, IHostServiceRegistry.
#pragma once

#include "host/IHostUnknown.h"

/// The host objects that provide each service, in the order they were listed.
///
/// Asked of the session with kIID_IHostServiceRegistry. An object is listed under the IDs that
/// its IHostServiceProvider part reports. Objects may be listed or removed between two calls,
/// also by the calls a caller makes meanwhile: read the count anew before every fetch.
class IHostServiceRegistry : public IHostUnknown {
 public:
  /// The number of host objects listed under `service`; 0 for a service that none provides.
  virtual int32 GetProviderCount(ServiceID service) const = 0;
  /// The host object at a 0-based index below the count, with one reference for the caller, or
  /// nil for any other index.
  virtual IHostUnknown* GetProviderAt(ServiceID service, int32 index) const = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IHostServiceRegistry() = default;
};
