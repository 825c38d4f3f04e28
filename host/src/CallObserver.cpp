#include "host/application/CallObserver.h"

namespace host {
namespace {
CallObserver* gObserver = nullptr;
}  // namespace

void SetCallObserver(CallObserver* observer) noexcept { gObserver = observer; }

void ReportHostCall(const HostCallEvent& event) {
  if (gObserver) gObserver->OnHostCall(event);
}

}  // namespace host
