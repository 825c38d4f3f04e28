/*
 * Readies a declined source for the next provider. Rewinding and clearing are separate helpers, so
 * that Decline can run them in either order.
 */
#include "broker/DecliningStep.h"

#include "host/ErrorUtils.h"

namespace conduit {
namespace {

void Rewind(IHostStream* source) { source->SetPosition(0, kStreamFromStart); }

void ClearErrorCode() {
  if (ErrorUtils::GetGlobalErrorCode() != 0) {
    ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  }
}

}  // namespace

void Decline(IHostStream* source, DeclineOrder order) {
  if (order == DeclineOrder::kClearThenRewind) {
    ClearErrorCode();
    Rewind(source);
  } else {
    Rewind(source);
    ClearErrorCode();
  }
}

}  // namespace conduit
