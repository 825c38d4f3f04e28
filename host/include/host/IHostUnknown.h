#pragma once

#include "host/Types.h"

// Interface IDs that the host itself defines.
inline constexpr InterfaceID kIID_IHostUnknown = 0x132;
inline constexpr InterfaceID kIID_IHostObjectModel = 0x104;
inline constexpr InterfaceID kIID_IHostServiceRegistry = 0x120;
inline constexpr InterfaceID kIID_IHostServiceProvider = 0x121;
inline constexpr InterfaceID kIID_IHostStream = 0x130;

// Base of every host interface. A non-nil pointer from QueryInterface carries one reference,
// which its receiver releases once.
class IHostUnknown {
 public:
  virtual IHostUnknown* QueryInterface(InterfaceID iid) const = 0;
  virtual void AddRef() const = 0;
  virtual void Release() const = 0;

 protected:
  // Objects end through their last Release, never through a delete of an interface pointer.
  ~IHostUnknown() = default;
};
