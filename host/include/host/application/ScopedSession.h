#pragma once

#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/application/HostSession.h"

namespace host {

// A new session, current from its start with the global error code cleared. Its end stops any
// failing of allocations, drops the call observer, empties the service registry, clears the
// current session and lets the session go, then clears the error code again: nothing the session
// held outlives it, so a ledger check may follow. The end comes with the destructor, or earlier
// with End, for owners that must unload modules after it.
class HOST_API ScopedSession {
 public:
  ScopedSession();
  ~ScopedSession() { End(); }
  ScopedSession(const ScopedSession&) = delete;
  ScopedSession& operator=(const ScopedSession&) = delete;

  HostSession& Get() const noexcept { return *session_; }
  ObjectModel& GetObjectModel() const noexcept { return session_->GetObjectModel(); }
  ServiceRegistry& GetServiceRegistry() const noexcept { return session_->GetServiceRegistry(); }
  bool Ended() const noexcept { return !session_; }

  // Ends the session now; a second end does nothing.
  void End() noexcept;

 private:
  InterfacePtr<HostSession> session_;
};

}  // namespace host
