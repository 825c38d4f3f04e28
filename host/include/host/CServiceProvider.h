/// @file
/// CServiceProvider, the base of a plug-in's service provider.
#pragma once

#include "host/Allocator.h"
#include "host/IHostServiceProvider.h"
#include "host/Platform.h"

/// Base of a plug-in's service provider: one part of a host object, on the host's allocator.
///
/// It forwards the interface query and the reference count to the owning host object, and
/// reports the one ID of GetServiceID. A derived class answers Startup, GetServiceID,
/// GetInterfaceVersion, IsDefaultProvider and GetStartupPhase.
class HOST_API CServiceProvider : public IHostServiceProvider, public host::HostAllocated {
 public:
  /// A part of `owner`, which it does not count: the host object ends its parts before itself.
  explicit CServiceProvider(IHostUnknown* owner) noexcept;

  /// The owner's answer; kIID_IHostUnknown answers the owner itself, with a reference. Nil
  /// without an owner.
  IHostUnknown* QueryInterface(InterfaceID iid) const override;
  /// Adds a reference to the owner.
  void AddRef() const override;
  /// Drops a reference of the owner.
  void Release() const override;
  /// False: the object is listed under GetServiceID alone.
  bool16 HasMultipleIDs() const override;
  /// Appends GetServiceID.
  void GetServiceIDs(ServiceIDList& ids) const override;

  /// Called by the host object's destroy function of this part.
  virtual ~CServiceProvider();

 private:
  // Not owned: the host object destroys its parts before itself.
  IHostUnknown* const owner_;
};
