#include "host/ErrorUtils.h"

#include "host/application/CallObserver.h"
#include "host/application/GlobalError.h"

namespace {
int32 gGlobalErrorCode = 0;
// Kept outside the host's allocator: it is the host's own state, not a plug-in's memory.
std::string gGlobalErrorMessage;
}  // namespace

int32 ErrorUtils::GetGlobalErrorCode() {
  host::ReportHostCall({.call = host::HostCall::kErrorCodeRead, .value = gGlobalErrorCode});
  return gGlobalErrorCode;
}

void ErrorUtils::SetGlobalErrorCode(int32 code, const HostString* message, IHostUnknown*,
                                    const HostString*) {
  gGlobalErrorCode = code;
  gGlobalErrorMessage = message ? message->ToUTF8() : std::string();
  host::ReportHostCall({.call = host::HostCall::kErrorCodeSet, .value = code});
}

namespace host {

std::string GlobalErrorMessage() { return gGlobalErrorMessage; }

}  // namespace host
