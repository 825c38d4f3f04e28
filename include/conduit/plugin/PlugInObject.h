/// @file
/// conduit::PlugInObject, the plug-in object of a provider or supplier module.
#pragma once

#include "conduit/plugin/ImplementationRecord.h"
#include "host/IPlugIn.h"

namespace conduit {

/// The plug-in object of a provider or supplier module: it answers the host's questions and
/// hands the module's implementation records to the host.
///
/// Define one static object over the module's record list, after the records, and return it from
/// GetPlugIn:
///
///     constinit conduit::ImplementationList gRecords;
///     const conduit::ImplementationRecord gProvider{gRecords, kMyProviderImplementation, ...};
///     conduit::PlugInObject gPlugIn{gRecords};
///     extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
class PlugInObject : public IPlugIn {
 public:
  /// The plug-in object of `records`, which outlive it.
  explicit constexpr PlugInObject(const ImplementationList& records) noexcept : records_(records) {}

  /// True.
  bool16 Startup() override { return kTrue; }
  /// True.
  bool16 CanUnload() override { return kTrue; }
  /// False.
  bool16 HasUserInterface() override { return kFalse; }
  /// True.
  bool16 IsPlatformSupported() override { return kTrue; }
  /// Does nothing.
  void Shutdown() override {}
  /// The ID that SetPlugInID gave, or 0.
  PlugInID GetPlugInID() const override { return id_; }
  /// Keeps `id`.
  void SetPlugInID(PlugInID id) override { id_ = id; }
  /// A file that names nothing: no resources beyond the module's metadata, which the host reads
  /// from the module's file.
  HostFile GetResourceFile() override { return HostFile(); }
  /// conduit::RegisterImplementations over the records.
  void RegisterImplementations(PlugInID id) override {
    conduit::RegisterImplementations(records_, id);
  }

  /// Ends with the module's statics; the host never deletes it.
  virtual ~PlugInObject() = default;

 private:
  const ImplementationList& records_;
  PlugInID id_ = 0;
};

}  // namespace conduit
