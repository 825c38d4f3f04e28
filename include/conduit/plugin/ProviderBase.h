#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// The base of a provider plug-in's provider: it answers the broker's Handle as Process (or
// ProcessWithoutOptions, when the options are empty), claims no source for Resolve, and answers
// the operations that the broker never calls. A provider gives its priority, name, defaults, its
// test in CanHandle, and its work in Process and ProcessWithoutOptions.
class ProviderBase : public CHostUnknown<IConduitProvider> {
 public:
  using CHostUnknown::CHostUnknown;

  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    return options.empty() ? ProcessWithoutOptions(context, source, nullptr)
                           : Process(context, source, options);
  }
  int32 GetVersion() override { return 1; }
  IHostUnknown* Resolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return nullptr; }
  void Reset() override {}
  bool16 CanResolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return kFalse; }

  virtual ~ProviderBase() = default;
};

}  // namespace conduit
