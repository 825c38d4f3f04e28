#include "broker/ProviderList.h"

#include <algorithm>

#include "broker/CurrentServiceRegistry.h"
#include "conduit/Ids.h"

namespace conduit {
namespace {

int32 ProviderCount() {
  const auto registry = CurrentServiceRegistry();
  return registry ? registry->GetProviderCount(kConduitProviderService) : 0;
}

// Nil for a service that is gone, or that is no provider.
host::InterfacePtr<IConduitProvider> ProviderAt(int32 index) {
  const auto registry = CurrentServiceRegistry();
  if (!registry) return nullptr;
  const auto service = host::InterfacePtr<IHostUnknown>::Adopt(
      registry->GetProviderAt(kConduitProviderService, index));
  return host::QueryInterfaceAs<IConduitProvider>(service.get(), kIID_IConduitProvider);
}

// Priorities are asked at every comparison and never stored; providers promise to answer the
// same while we rank. A plain comparison: a subtraction could overflow at the int32 limits.
constexpr auto kRanksBefore = [](const auto& a, const auto& b) {
  return a->GetPriority() > b->GetPriority();
};

}  // namespace

ProviderList CollectProviders() {
  ProviderList providers;
  // The count is read again before every fetch, and the registry is never held across the loop:
  // providers may come and go while we collect, even through the calls that we make. Room for
  // the first count is made once; later arrivals grow the list.
  int32 count = ProviderCount();
  if (count > 0) providers.reserve(static_cast<std::size_t>(count));
  for (int32 index = 0; index < count; ++index, count = ProviderCount()) {
    if (auto provider = ProviderAt(index)) providers.push_back(std::move(provider));
  }
  // The standard library's introspective sort. Sorting borrowed pointers beside the holders
  // measured no faster than moving the holders themselves (docs/performance.md).
  std::sort(providers.begin(), providers.end(), kRanksBefore);
  return providers;
}

}  // namespace conduit
