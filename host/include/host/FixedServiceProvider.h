/// @file
/// Service providers with one fixed service ID, for plug-ins that need nothing more.
#pragma once

#include "host/CServiceProvider.h"

/// A service provider that lists its host object under one service ID and answers the host's
/// other questions with the defaults.
class FixedServiceProvider : public CServiceProvider {
 public:
  /// A part of `owner` that lists it under `service`.
  FixedServiceProvider(IHostUnknown* owner, ServiceID service) noexcept
      : CServiceProvider(owner), service_(service) {}

  /// Does nothing.
  void Startup() override {}
  /// The service given at construction.
  ServiceID GetServiceID() const override { return service_; }
  /// 1.
  int32 GetInterfaceVersion() const override { return 1; }
  /// False.
  bool16 IsDefaultProvider() const override { return kFalse; }
  /// 0.
  int32 GetStartupPhase() const override { return 0; }

 private:
  ServiceID service_;
};

/// A FixedServiceProvider with the ID fixed in the type, for implementation records, whose create
/// function gets only the owner: `ServiceProviderOf<conduit::kConduitProviderService>` is the
/// second part of a provider's host object.
template <ServiceID kService>
class ServiceProviderOf final : public FixedServiceProvider {
 public:
  /// A part of `owner` that lists it under `kService`.
  explicit ServiceProviderOf(IHostUnknown* owner) noexcept : FixedServiceProvider(owner, kService) {}
};
