/*
 * Makes a new session the current one with a cleared global error, and takes both back in End,
 * which does nothing when called again.
 */
#include "host/application/ScopedSession.h"

#include "host/ErrorUtils.h"
#include "host/application/CallObserver.h"
#include "host/application/Ledger.h"

namespace host {

ScopedSession::ScopedSession() : session_(HostSession::Create()) {
  SetExecutionContextSession(session_.get());
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
}

void ScopedSession::End() noexcept {
  if (!session_) return;
  Ledger::StopFailing();
  SetCallObserver(nullptr);
  // Providers go while the session is still current, because releasing them may run plug-in code
  // that asks for it.
  session_->GetServiceRegistry().RemoveAll();
  SetExecutionContextSession(nullptr);
  session_.Reset();
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
}

}  // namespace host
