/// @file
/// conduit::ProviderBase, the base of a provider plug-in's provider.
#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

/// The base of a provider plug-in's provider: one part of its host object, on the host's
/// allocator.
///
/// It answers the broker's Handle as Process (or ProcessWithoutOptions, when the options are
/// empty), claims no source for Resolve, and answers the operations that the broker never calls.
/// A provider gives its priority, name, defaults, its test in CanHandle, and its work in Process
/// and ProcessWithoutOptions. Its host object's class has the role `provider` and binds
/// kIID_IConduitProvider to it and kIID_IHostServiceProvider to a
/// `ServiceProviderOf<kConduitProviderService>`.
class ProviderBase : public CHostUnknown<IConduitProvider> {
 public:
  using CHostUnknown::CHostUnknown;

  /// ProcessWithoutOptions(context, source, nil) when `options` are empty, else Process.
  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    return options.empty() ? ProcessWithoutOptions(context, source, nullptr)
                           : Process(context, source, options);
  }
  /// 1.
  int32 GetVersion() override { return 1; }
  /// Nil: nothing is resolved.
  IHostUnknown* Resolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return nullptr; }
  /// Does nothing.
  void Reset() override {}
  /// False: no source is claimed for Resolve.
  bool16 CanResolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return kFalse; }

  /// Called from the record's destroy function.
  virtual ~ProviderBase() = default;
};

}  // namespace conduit
