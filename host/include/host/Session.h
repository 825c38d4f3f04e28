/// @file
/// The session of the current execution context, and how to reach it.
#pragma once

#include "host/IHostUnknown.h"
#include "host/Platform.h"

/// The session of the current execution context.
///
/// It answers kIID_IHostObjectModel (0x104) with its IHostObjectModel and
/// kIID_IHostServiceRegistry (0x120) with its IHostServiceRegistry, each with one reference for
/// the caller.
class ISession : public IHostUnknown {
 protected:
  /// Not for callers: the host ends the session.
  ~ISession() = default;
};

/// The current session, or nil when the host application has none. Borrowed: callers neither
/// AddRef nor Release it, and ask again at every use instead of keeping it.
HOST_API ISession* GetExecutionContextSession() noexcept;
