/*
 * Builds one provider's options in two stages, its own defaults and then at most one supplier's
 * replacement. An error code set on the way does not cut the gathering short; the caller learns of
 * it by asking StopRequested afterwards.
 */
#include "broker/GatherOptions.h"

#include "broker/CurrentServiceRegistry.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"

namespace conduit {

OptionMap GatherOptions(IConduitProvider* provider, IHostUnknown* context, IHostStream* source,
                        bool16 skipSuppliers) {
  OptionMap options = provider->GetDefaultOptions(context, source);
  if (skipSuppliers || options.empty()) return options;

  const auto registry = CurrentServiceRegistry();
  if (!registry) return options;
  const int32 count = registry->GetProviderCount(kOptionSupplierService);
  for (int32 index = 0; index < count; ++index) {
    const auto service = host::InterfacePtr<IHostUnknown>::Adopt(
        registry->GetProviderAt(kOptionSupplierService, index));
    const auto supplier =
        host::QueryInterfaceAs<IOptionSupplier>(service.get(), kIID_IOptionSupplier);
    if (supplier && supplier->AppliesTo(provider)) {
      options = supplier->SupplyOptions(options, provider);
      // Later suppliers are not asked, even when this one returned an empty map.
      break;
    }
  }
  return options;
}

bool StopRequested() {
  constexpr int32 kStopCode = 2;
  return ErrorUtils::GetGlobalErrorCode() == kStopCode;
}

}  // namespace conduit
