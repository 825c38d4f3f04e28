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
constexpr auto kRanksBefore = [](IConduitProvider* a, IConduitProvider* b) {
  return a->GetPriority() > b->GetPriority();
};

}  // namespace

ProviderList CollectProviders() {
  ProviderList providers;
  auto& slots = providers.slots_;
  // The count is read again before every fetch, and the registry is never held across the loop:
  // providers may come and go while we collect, even through the calls that we make. Room for
  // the first count is made once; later arrivals grow the list.
  int32 count = ProviderCount();
  if (count > 0) slots.reserve(static_cast<std::size_t>(count));
  for (int32 index = 0; index < count; ++index, count = ProviderCount()) {
    if (auto provider = ProviderAt(index)) {
      IConduitProvider* const borrowed = provider.get();
      slots.push_back({std::move(provider), borrowed});
    }
  }
  // The standard library's introspective sort, over the borrowed pointers alone.
  std::ranges::sort(slots | std::views::transform(&ProviderList::Slot::ranked), kRanksBefore);
  return providers;
}

}  // namespace conduit
