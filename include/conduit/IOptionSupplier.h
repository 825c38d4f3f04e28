#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/OptionMap.h"
#include "host/IHostUnknown.h"

// What an option-supplier plug-in implements; its host object is listed under
// kOptionSupplierService and answers kIID_IOptionSupplier.
class IOptionSupplier : public IHostUnknown {
 public:
  virtual bool16 AppliesTo(IConduitProvider* provider) = 0;
  // The answer replaces the provider's defaults whole, also when it is empty.
  virtual OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) = 0;

 protected:
  ~IOptionSupplier() = default;
};
