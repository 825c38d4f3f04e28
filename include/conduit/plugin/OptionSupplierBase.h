#pragma once

#include "conduit/IOptionSupplier.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// The base of an option-supplier plug-in's supplier: one part of its host object, on the host's
// allocator. A supplier answers AppliesTo and SupplyOptions.
class OptionSupplierBase : public CHostUnknown<IOptionSupplier> {
 public:
  using CHostUnknown::CHostUnknown;

  virtual ~OptionSupplierBase() = default;
};

}  // namespace conduit
