#include "host/ErrorUtils.h"

#include "host/application/CallObserver.h"

namespace {
int32 gGlobalErrorCode = 0;
}  // namespace

int32 ErrorUtils::GetGlobalErrorCode() {
  host::ReportHostCall({.call = host::HostCall::kErrorCodeRead, .value = gGlobalErrorCode});
  return gGlobalErrorCode;
}

void ErrorUtils::SetGlobalErrorCode(int32 code, const HostString*, IHostUnknown*,
                                    const HostString*) {
  gGlobalErrorCode = code;
  host::ReportHostCall({.call = host::HostCall::kErrorCodeSet, .value = code});
}
