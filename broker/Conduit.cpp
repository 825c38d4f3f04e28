#include "broker/Conduit.h"

#include "broker/DecliningStep.h"
#include "broker/GatherOptions.h"
#include "broker/ProviderList.h"
#include "conduit/Ids.h"

namespace conduit {
namespace {

// What Handle and Process share: the source goes to the providers in rank order, and the first
// that takes it gets the caller's options, gathered for it when they are empty. `work` then asks
// that provider for the result.
template <class Work>
IHostUnknown* OfferToProviders(IHostStream* source, OptionMap& options, bool16 skipSuppliers,
                               DeclineOrder order, Work work) {
  const ProviderList providers = CollectProviders();
  for (const auto& held : providers) {
    IConduitProvider* const provider = held.get();
    if (!provider->CanHandle(nullptr, source)) {
      Decline(source, order);
      continue;
    }
    // Options that the caller gave go to the provider unchanged, and then no error code stops it.
    if (options.empty()) {
      options = GatherOptions(provider, nullptr, source, skipSuppliers);
      if (StopRequested()) return nullptr;
    }
    return work(*provider);
  }
  return nullptr;
}

}  // namespace

IHostUnknown* Conduit::Handle(IHostStream* source, OptionMap& options, bool16 skipSuppliers) {
  if (!source) return nullptr;
  return OfferToProviders(
      source, options, skipSuppliers, DeclineOrder::kClearThenRewind,
      [&](IConduitProvider& provider) { return provider.Handle(nullptr, source, options); });
}

IHostUnknown* Conduit::Resolve(IHostStream* source, IHostUnknown* context) {
  if (!source) return nullptr;
  const auto heldContextInterface =
      host::QueryInterfaceAs<IHostUnknown>(context, kIID_ResolveContext);
  IHostUnknown* const contextInterface = heldContextInterface.get();

  const ProviderList providers = CollectProviders();
  for (const auto& held : providers) {
    IConduitProvider* const provider = held.get();
    // A provider that claims the source but resolves nothing is not asked to handle it.
    if (provider->CanResolve(contextInterface, source, context)) {
      if (IHostUnknown* result = provider->Resolve(contextInterface, source, context))
        return result;
    } else if (provider->CanHandle(contextInterface, source)) {
      OptionMap options = GatherOptions(provider, contextInterface, source, kFalse);
      // Stopped: no later provider is asked, and the source is not handed back either.
      if (StopRequested()) return nullptr;
      if (IHostUnknown* result = provider->Handle(contextInterface, source, options)) return result;
    }
    Decline(source, DeclineOrder::kRewindThenClear);
  }

  // Nothing came of the source: the caller gets the source itself back.
  source->AddRef();
  return source;
}

IHostUnknown* Conduit::Process(IHostStream* source, OptionMap& options, bool16 skipSuppliers) {
  if (!source) return nullptr;
  return OfferToProviders(source, options, skipSuppliers, DeclineOrder::kRewindThenClear,
                          [&](IConduitProvider& provider) {
                            // A supplier may have emptied the options.
                            return options.empty()
                                       ? provider.ProcessWithoutOptions(nullptr, source, nullptr)
                                       : provider.Process(nullptr, source, options);
                          });
}

}  // namespace conduit
