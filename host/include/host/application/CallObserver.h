#pragma once

#include "host/IHostUnknown.h"
#include "host/Platform.h"

namespace host {

// The calls that the host sees a plug-in make.
enum class HostCall {
  kSessionQuery,    // interface: the ID asked of the session
  kProviderCount,   // service; value: the count given
  kProviderFetch,   // service, index; object: the host object given, or nil
  kErrorCodeRead,   // value: the code given
  kErrorCodeSet,    // value: the new code
  kStreamPosition,  // object: the stream; value: the offset; origin
};

struct HostCallEvent {
  HostCall call;
  InterfaceID interface = 0;
  ServiceID service = 0;
  int32 index = 0;
  int32 value = 0;
  int32 origin = 0;
  const IHostUnknown* object = nullptr;
};

class CallObserver {
 public:
  virtual void OnHostCall(const HostCallEvent& event) = 0;

 protected:
  ~CallObserver() = default;
};

// Reports every call to `observer` until it is replaced; nil reports nothing. The observer is
// told after the host has done the call, so it may change the host's state, or throw to stand
// for a host call that fails.
HOST_API void SetCallObserver(CallObserver* observer) noexcept;

// For the host's own objects.
HOST_API void ReportHostCall(const HostCallEvent& event);

}  // namespace host
