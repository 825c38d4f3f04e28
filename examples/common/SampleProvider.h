#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/plugin/CHostUnknown.h"

namespace samples {

// What the sample providers share: they answer the broker's Handle as its Process, and claim no
// source for Resolve. Each provider gives its priority, name, test and work.
class SampleProvider : public conduit::CHostUnknown<IConduitProvider> {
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

  virtual ~SampleProvider() = default;
};

}  // namespace samples
