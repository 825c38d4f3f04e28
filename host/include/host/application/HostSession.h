#pragma once

#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/Session.h"
#include "host/application/ObjectModel.h"
#include "host/application/RefCounted.h"
#include "host/application/ServiceRegistry.h"

namespace host {

// A session with an object model and a service registry of its own.
class HOST_API HostSession final : public RefCounted<ISession> {
 public:
  static InterfacePtr<HostSession> Create();

  // Answers itself for kIID_IHostUnknown, and, unless told not to, the object model and the
  // service registry for their IDs.
  IHostUnknown* QueryInterface(InterfaceID iid) const override;

  ObjectModel& GetObjectModel() const noexcept { return *objectModel_; }
  ServiceRegistry& GetServiceRegistry() const noexcept { return *serviceRegistry_; }

  // For tests of sessions that lack one of the two.
  void SetAnswersObjectModel(bool answers) noexcept { answersObjectModel_ = answers; }
  void SetAnswersServiceRegistry(bool answers) noexcept { answersServiceRegistry_ = answers; }

 private:
  HostSession(InterfacePtr<ObjectModel> objectModel, InterfacePtr<ServiceRegistry> registry);

  InterfacePtr<ObjectModel> objectModel_;
  InterfacePtr<ServiceRegistry> serviceRegistry_;
  bool answersObjectModel_ = true;
  bool answersServiceRegistry_ = true;
};

// Makes `session` the current one, or clears it with nil. The host application keeps the
// session alive while it is current.
HOST_API void SetExecutionContextSession(ISession* session) noexcept;

}  // namespace host
