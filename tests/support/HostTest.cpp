#include "HostTest.h"

#include "host/ErrorUtils.h"
#include "host/application/CallObserver.h"

namespace conduit::test {

HostTest::HostTest() : session_(host::HostSession::Create()) {
  host::SetExecutionContextSession(session_.get());
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
}

// Runs after the derived fixtures' members are gone.
HostTest::~HostTest() {
  host::Ledger::StopFailing();
  host::SetCallObserver(nullptr);
  session_->GetServiceRegistry().RemoveAll();
  host::SetExecutionContextSession(nullptr);
  session_.Reset();
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  baseline_.ExpectUnchanged();
}

}  // namespace conduit::test
