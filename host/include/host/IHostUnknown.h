/// @file
/// IHostUnknown, the base of every host interface, and the host's own interface IDs.
#pragma once

#include "host/Types.h"

// Interface IDs that the host itself defines.
/// IHostUnknown: the object itself.
inline constexpr InterfaceID kIID_IHostUnknown = 0x132;
/// IHostObjectModel, asked of the session.
inline constexpr InterfaceID kIID_IHostObjectModel = 0x104;
/// IHostServiceRegistry, asked of the session.
inline constexpr InterfaceID kIID_IHostServiceRegistry = 0x120;
/// IHostServiceProvider, the part of a host object that lists it with the service registry.
inline constexpr InterfaceID kIID_IHostServiceProvider = 0x121;
/// IHostStream.
inline constexpr InterfaceID kIID_IHostStream = 0x130;

/// Base of every host interface: the interface query and the reference count.
///
/// A non-nil pointer from QueryInterface carries one reference, which its receiver releases
/// once; host::InterfacePtr holds such a reference. Parts of a host object forward all three
/// operations to the object, whose count governs the lifetime of all its parts.
class IHostUnknown {
 public:
  /// The interface that `iid` names, with one reference for the caller, or nil when the object
  /// does not answer it. kIID_IHostUnknown answers the object itself.
  virtual IHostUnknown* QueryInterface(InterfaceID iid) const = 0;
  /// Adds one reference.
  virtual void AddRef() const = 0;
  /// Drops one reference; the last one ends the object.
  virtual void Release() const = 0;

 protected:
  /// Objects end through their last Release, never through a delete of an interface pointer.
  ~IHostUnknown() = default;
};
