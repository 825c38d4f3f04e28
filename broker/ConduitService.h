#pragma once

#include "host/CServiceProvider.h"

namespace conduit {

// The service provider of the broker's host object: it lists that object under the service ID
// kConduitService. Every answer is constant.
class ConduitService final : public CServiceProvider {
 public:
  explicit ConduitService(IHostUnknown* owner) noexcept : CServiceProvider(owner) {}

  void Startup() override {}
  ServiceID GetServiceID() const override;
  int32 GetInterfaceVersion() const override { return 1; }
  bool16 IsDefaultProvider() const override { return kFalse; }
  int32 GetStartupPhase() const override { return 2; }
};

}  // namespace conduit
