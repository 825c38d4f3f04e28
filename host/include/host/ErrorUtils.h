#pragma once

#include "host/IHostUnknown.h"
#include "host/Platform.h"
#include "host/Strings.h"

// The host's global error code: one value for the whole process, 0 when there is no error.
class HOST_API ErrorUtils {
 public:
  static int32 GetGlobalErrorCode();
  // The message, the object and the second message describe the error for the host's user;
  // the host keeps the code and the message (host::GlobalErrorMessage), and drops the others.
  static void SetGlobalErrorCode(int32 code, const HostString* message, IHostUnknown* object,
                                 const HostString* detail);
};
