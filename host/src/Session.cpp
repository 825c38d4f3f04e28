/*
 * Keeps the process's current session and implements HostSession, which creates an object model
 * and a service registry and hands them out through QueryInterface.
 */
#include "host/Session.h"

#include "host/application/CallObserver.h"
#include "host/application/HostSession.h"

namespace {
// Holds no reference, so it must be reset before the session goes, as ScopedSession::End does.
ISession* gCurrentSession = nullptr;
}  // namespace

ISession* GetExecutionContextSession() noexcept { return gCurrentSession; }

namespace host {

void SetExecutionContextSession(ISession* session) noexcept { gCurrentSession = session; }

InterfacePtr<HostSession> HostSession::Create() {
  return InterfacePtr<HostSession>::Adopt(
      new HostSession(ObjectModel::Create(), ServiceRegistry::Create()));
}

HostSession::HostSession(InterfacePtr<ObjectModel> objectModel,
                         InterfacePtr<ServiceRegistry> registry)
    : objectModel_(std::move(objectModel)), serviceRegistry_(std::move(registry)) {}

// With its flag off, the model or the registry is answered with null, as an unsupported interface
// would be.
IHostUnknown* HostSession::QueryInterface(InterfaceID iid) const {
  IHostUnknown* answer = nullptr;
  if (iid == kIID_IHostUnknown) {
    answer = const_cast<HostSession*>(this);
  } else if (iid == kIID_IHostObjectModel && answersObjectModel_) {
    answer = objectModel_.get();
  } else if (iid == kIID_IHostServiceRegistry && answersServiceRegistry_) {
    answer = serviceRegistry_.get();
  }
  // The reference is taken on the answer, which may be the model or the registry and not this
  // session.
  if (answer) answer->AddRef();
  // Held while reported: an observer that throws stands for a failing query, which hands out
  // no reference.
  InterfacePtr<IHostUnknown> owned = InterfacePtr<IHostUnknown>::Adopt(answer);
  ReportHostCall({.call = HostCall::kSessionQuery, .interface = iid, .object = answer});
  return owned.Detach();
}

}  // namespace host
