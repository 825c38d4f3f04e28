#pragma once

#include "conduit/plugin/ImplementationRecord.h"
#include "host/IPlugIn.h"

namespace samples {

// The plug-in object of a sample module: it answers the host's questions and hands the module's
// implementation records to the host.
class SamplePlugIn final : public IPlugIn {
 public:
  explicit constexpr SamplePlugIn(const conduit::ImplementationList& records) noexcept
      : records_(records) {}

  bool16 Startup() override { return kTrue; }
  bool16 CanUnload() override { return kTrue; }
  bool16 HasUserInterface() override { return kFalse; }
  bool16 IsPlatformSupported() override { return kTrue; }
  void Shutdown() override {}
  PlugInID GetPlugInID() const override { return id_; }
  void SetPlugInID(PlugInID id) override { id_ = id; }
  // The samples keep no resources.
  HostFile GetResourceFile() override { return HostFile(); }
  void RegisterImplementations(PlugInID id) override {
    conduit::RegisterImplementations(records_, id);
  }

 private:
  const conduit::ImplementationList& records_;
  PlugInID id_ = 0;
};

}  // namespace samples
