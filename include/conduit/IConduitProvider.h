/// @file
/// The provider's interface, IConduitProvider: what a provider plug-in implements.
#pragma once

#include "conduit/OptionMap.h"
#include "host/IHostStream.h"
#include "host/IHostUnknown.h"

/// What a provider plug-in implements, and the broker calls.
///
/// Its host object is listed in the service registry under conduit::kConduitProviderService and
/// answers conduit::kIID_IConduitProvider with this part; conduit::ProviderBase is the usual
/// base. The broker calls it on the caller's thread, one call at a time. `context` is what the
/// broker's Resolve got from its context object, and nil in Handle and Process. `source` is
/// never nil and is borrowed for the call: keep no reference on it. The broker rewinds the source
/// between providers, but not before the first, so a provider reads it from its start itself.
/// A result is a host object with one reference for the broker's caller, or nil. Exceptions pass
/// through the broker to its caller; a provider should throw nothing but the host's
/// `std::bad_alloc`.
class IConduitProvider : public IHostUnknown {
 public:
  /// The rank: a larger value ranks earlier, as a plain signed number. Asked many times while the
  /// broker ranks; the answer must not change meanwhile.
  virtual int32 GetPriority() = 0;
  /// The options the provider works with unless an option supplier replaces them; empty when it
  /// has none, and then no supplier is asked. The caller owns the map.
  virtual OptionMap GetDefaultOptions(IHostUnknown* context, IHostStream* source) = 0;
  /// A name for people, which option suppliers may go by; the broker never asks it.
  virtual HostString GetName() = 0;
  /// The work for the broker's Handle, and for Resolve when CanHandle accepted but CanResolve
  /// did not; `options` are the gathered or the caller's options, possibly empty.
  virtual IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) = 0;
  /// The version of the provider's own format; the broker never asks it.
  virtual int32 GetVersion() = 0;
  /// Resolves a source that CanResolve claimed; nil passes the source on to the next provider.
  /// `resolveContext` is the context object that the broker's caller gave.
  virtual IHostUnknown* Resolve(IHostUnknown* context, IHostStream* source,
                                IHostUnknown* resolveContext) = 0;
  /// Drops whatever the provider keeps between calls; the broker never calls it.
  virtual void Reset() = 0;
  /// Whether the provider takes the source. It must not depend on where the source was left.
  virtual bool16 CanHandle(IHostUnknown* context, IHostStream* source) = 0;
  /// Whether the provider claims the source for Resolve (asked by the broker's Resolve only).
  virtual bool16 CanResolve(IHostUnknown* context, IHostStream* source,
                            IHostUnknown* resolveContext) = 0;
  /// The work for the broker's Process when the options are not empty.
  virtual IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) = 0;
  /// The work for the broker's Process when the options are empty; `reserved` is always nil.
  virtual IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                              IHostUnknown* reserved) = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IConduitProvider() = default;
};
