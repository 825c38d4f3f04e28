/// @file
/// The host's global error code, ErrorUtils.
#pragma once

#include "host/IHostUnknown.h"
#include "host/Platform.h"
#include "host/Strings.h"

/// The host's global error code: one value for the whole process, 0 when there is no error.
///
/// It is the one failure channel that plug-ins share. The broker clears it after a declining
/// provider, and ends an operation with nil when it reads 2 after gathering options.
class HOST_API ErrorUtils {
 public:
  /// The code last set, or 0.
  static int32 GetGlobalErrorCode();
  /// Sets the code; 0 clears it. The other arguments may be nil.
  // The message, the object and the second message describe the error for the host's user;
  // the host keeps the code and the message (host::GlobalErrorMessage), and drops the others.
  static void SetGlobalErrorCode(int32 code, const HostString* message, IHostUnknown* object,
                                 const HostString* detail);
};
