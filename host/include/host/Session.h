#pragma once

#include "host/IHostUnknown.h"
#include "host/Platform.h"

// The session of the current execution context. It answers kIID_IHostObjectModel (0x104) and
// kIID_IHostServiceRegistry (0x120).
class ISession : public IHostUnknown {
 protected:
  ~ISession() = default;
};

// The current session, or nil when the host application has none. Borrowed: callers neither
// AddRef nor Release it, and ask again at every use.
HOST_API ISession* GetExecutionContextSession() noexcept;
