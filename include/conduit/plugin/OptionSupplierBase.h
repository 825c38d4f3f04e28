/// @file
/// conduit::OptionSupplierBase, the base of an option-supplier plug-in's supplier.
#pragma once

#include "conduit/IOptionSupplier.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

/// The base of an option-supplier plug-in's supplier: one part of its host object, on the host's
/// allocator.
///
/// A supplier answers AppliesTo and SupplyOptions. Its host object's class has the role
/// `supplier` and binds kIID_IOptionSupplier to it and kIID_IHostServiceProvider to a
/// `ServiceProviderOf<kOptionSupplierService>`.
class OptionSupplierBase : public CHostUnknown<IOptionSupplier> {
 public:
  using CHostUnknown::CHostUnknown;

  /// Called from the record's destroy function.
  virtual ~OptionSupplierBase() = default;
};

}  // namespace conduit
