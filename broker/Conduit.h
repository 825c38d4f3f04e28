#pragma once

#include "conduit/IConduit.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// The broker. It keeps nothing between calls: each operation collects and ranks the providers
// afresh and gives back every reference it took before it returns, also when a provider, a
// supplier or the host throws. A nil source gets nil from every operation, with nothing asked.
class Conduit final : public CHostUnknown<IConduit> {
 public:
  explicit Conduit(IHostUnknown* owner) noexcept : CHostUnknown(owner) {}

  IHostUnknown* Handle(IHostStream* source, OptionMap& options, bool16 skipSuppliers) override;
  IHostUnknown* Resolve(IHostStream* source, IHostUnknown* context) override;
  IHostUnknown* Process(IHostStream* source, OptionMap& options, bool16 skipSuppliers) override;
};

}  // namespace conduit
