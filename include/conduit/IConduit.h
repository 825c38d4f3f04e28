/// @file
/// The broker's interface, IConduit.
#pragma once

#include "conduit/OptionMap.h"
#include "host/IHostStream.h"
#include "host/IHostUnknown.h"

/// The broker: offers a source to the registered providers, highest priority first, until one
/// takes it.
///
/// Every operation collects and ranks the providers listed under conduit::kConduitProviderService
/// anew, and keeps nothing from one call to the next. Between two providers it rewinds the source
/// and clears the global error code; it does neither before the first provider nor after the one
/// whose answer it returns. A nil source answers nil at once. Without a current session, or a
/// session without a service registry, no provider is listed. Results carry whatever reference
/// the provider gave them; the caller releases a non-nil result once. Exceptions of providers,
/// suppliers, the source or the host pass to the caller, with every reference the broker took
/// released. Reached through interface conduit::kIID_IConduit of the broker's host object.
class IConduit : public IHostUnknown {
 public:
  /// Gives the source to the first provider whose CanHandle accepts it and answers its Handle.
  ///
  /// Empty `options` are filled from the accepting provider's defaults and, unless
  /// `skipSuppliers` or the defaults are empty, replaced by what the first option supplier that
  /// applies to it supplies; the caller's map keeps what was gathered. Options that the caller
  /// gave reach the provider unchanged. Nil when no provider takes the source, or when the
  /// global error code reads 2 after the options were gathered (the provider is then not
  /// called).
  virtual IHostUnknown* Handle(IHostStream* source, OptionMap& options, bool16 skipSuppliers) = 0;
  /// Asks the providers to resolve the source for `context`, else to handle it.
  ///
  /// `context` is asked for conduit::kIID_ResolveContext; the answer (or nil) reaches each
  /// provider as its context interface and `context` as its resolve context. A provider that
  /// claims the source (CanResolve) is asked to Resolve it; one that only accepts it (CanHandle)
  /// is asked to Handle it with options gathered into a map of the broker's own, always asking
  /// suppliers. A nil answer passes the source on. When no provider gives anything, the answer
  /// is the source itself with one reference added for the caller; nil when the global error
  /// code reads 2 after options were gathered.
  virtual IHostUnknown* Resolve(IHostStream* source, IHostUnknown* context) = 0;
  /// As Handle, but the accepting provider's Process runs, or its ProcessWithoutOptions (with a
  /// nil third argument) when the options are empty.
  virtual IHostUnknown* Process(IHostStream* source, OptionMap& options, bool16 skipSuppliers) = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IConduit() = default;
};
