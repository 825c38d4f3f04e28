/// @file
/// IHostServiceProvider, the part of a host object that lists it with the service registry.
#pragma once

#include <vector>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"

/// The service IDs of GetServiceIDs, on the host's allocator.
using ServiceIDList = std::vector<ServiceID, host::HostAllocator<ServiceID>>;

/// The part of a host object that tells the service registry which services the object provides.
///
/// A host object answers kIID_IHostServiceProvider with this part. Plug-ins derive from
/// CServiceProvider, or take FixedServiceProvider or ServiceProviderOf as they are.
class IHostServiceProvider : public IHostUnknown {
 public:
  /// Called once the host object is listed with the registry.
  virtual void Startup() = 0;
  /// The one service of the object, unless HasMultipleIDs.
  virtual ServiceID GetServiceID() const = 0;
  /// The version of the interface that the service speaks.
  virtual int32 GetInterfaceVersion() const = 0;
  /// Whether the service should be chosen when a client asks for any provider of it.
  virtual bool16 IsDefaultProvider() const = 0;
  /// When true, the registry lists the object under every ID of GetServiceIDs, else under
  /// GetServiceID.
  virtual bool16 HasMultipleIDs() const = 0;
  /// Appends the object's service IDs to `ids`, when HasMultipleIDs.
  virtual void GetServiceIDs(ServiceIDList& ids) const = 0;
  /// When, in the host's start, the service wants to be started.
  virtual int32 GetStartupPhase() const = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IHostServiceProvider() = default;
};
