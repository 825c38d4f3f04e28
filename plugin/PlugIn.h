#pragma once

#include "host/IPlugIn.h"

namespace conduit {

// The module's one plug-in object.
class PlugIn final : public IPlugIn {
 public:
  PlugIn() noexcept = default;

  bool16 Startup() override { return kTrue; }
  bool16 CanUnload() override { return kTrue; }
  bool16 HasUserInterface() override { return kFalse; }
  bool16 IsPlatformSupported() override { return kTrue; }
  void Shutdown() override {}

  PlugInID GetPlugInID() const override { return id_; }
  void SetPlugInID(PlugInID id) override { id_ = id; }
  HostFile GetResourceFile() override;
  // Hands every implementation record to the session's object model, head of the list first.
  void RegisterImplementations(PlugInID id) override;

  virtual ~PlugIn() = default;

 private:
  PlugInID id_ = 0;
};

}  // namespace conduit
