#pragma once

#include "host/CServiceProvider.h"

// A service provider that lists its host object under one service ID and answers the host's
// other questions with the defaults.
class FixedServiceProvider : public CServiceProvider {
 public:
  FixedServiceProvider(IHostUnknown* owner, ServiceID service) noexcept
      : CServiceProvider(owner), service_(service) {}

  void Startup() override {}
  ServiceID GetServiceID() const override { return service_; }
  int32 GetInterfaceVersion() const override { return 1; }
  bool16 IsDefaultProvider() const override { return kFalse; }
  int32 GetStartupPhase() const override { return 0; }

 private:
  ServiceID service_;
};

// The same with the ID fixed in the type, for implementation records, whose create function
// gets only the owner.
template <ServiceID kService>
class ServiceProviderOf final : public FixedServiceProvider {
 public:
  explicit ServiceProviderOf(IHostUnknown* owner) noexcept : FixedServiceProvider(owner, kService) {}
};
