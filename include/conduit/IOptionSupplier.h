/// @file
/// The option supplier's interface, IOptionSupplier: what an option-supplier plug-in implements.
#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/OptionMap.h"
#include "host/IHostUnknown.h"

/// What an option-supplier plug-in implements: options for a provider in place of its defaults.
///
/// Its host object is listed under conduit::kOptionSupplierService and answers
/// conduit::kIID_IOptionSupplier with this part; conduit::OptionSupplierBase is the usual base.
/// When the accepting provider's defaults are not empty and the caller did not skip suppliers,
/// the broker asks the suppliers in registry order, and only the first that applies supplies.
/// The provider is borrowed for the call: keep no reference on it.
class IOptionSupplier : public IHostUnknown {
 public:
  /// Whether this supplier supplies the options of `provider`; it should answer the same for the
  /// same provider.
  virtual bool16 AppliesTo(IConduitProvider* provider) = 0;
  /// The options for `provider`, given its `defaults`. The answer replaces the defaults whole,
  /// also when it is empty; the broker owns it.
  virtual OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IOptionSupplier() = default;
};
