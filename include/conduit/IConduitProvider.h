#pragma once

#include "conduit/OptionMap.h"
#include "host/IHostStream.h"
#include "host/IHostUnknown.h"

// What a provider plug-in implements; its host object is listed under kConduitProviderService
// and answers kIID_IConduitProvider. The context is what the broker's Resolve got from its
// context object, and nil in Handle and Process.
class IConduitProvider : public IHostUnknown {
 public:
  // A larger value ranks earlier. Asked many times while the broker ranks; the answer must not
  // change meanwhile.
  virtual int32 GetPriority() = 0;
  virtual OptionMap GetDefaultOptions(IHostUnknown* context, IHostStream* source) = 0;
  // A name for people; the broker never asks it.
  virtual HostString GetName() = 0;
  virtual IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) = 0;
  // The version of the provider's own format; the broker never asks it.
  virtual int32 GetVersion() = 0;
  virtual IHostUnknown* Resolve(IHostUnknown* context, IHostStream* source,
                                IHostUnknown* resolveContext) = 0;
  // Drops whatever the provider keeps between calls; the broker never calls it.
  virtual void Reset() = 0;
  virtual bool16 CanHandle(IHostUnknown* context, IHostStream* source) = 0;
  virtual bool16 CanResolve(IHostUnknown* context, IHostStream* source,
                            IHostUnknown* resolveContext) = 0;
  // The options are never empty.
  virtual IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) = 0;
  // `reserved` is always nil.
  virtual IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                              IHostUnknown* reserved) = 0;

 protected:
  ~IConduitProvider() = default;
};
