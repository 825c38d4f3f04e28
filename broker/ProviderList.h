#pragma once

#include <ranges>
#include <vector>

#include "conduit/IConduitProvider.h"
#include "host/Allocator.h"
#include "host/InterfacePtr.h"

namespace conduit {

// The providers of one broker call, highest priority first. Each reference is held by an
// InterfacePtr, in the order the registry listed the providers; beside each holder lies one
// borrowed pointer, and the ranking sorts those, so that no holder moves while it ranks. One
// block of the host's memory, sized from the first provider count.
class ProviderList {
 public:
  // The providers in ranked order, as borrowed pointers.
  auto Ranked() const { return slots_ | std::views::transform(&Slot::ranked); }
  bool empty() const noexcept { return slots_.empty(); }

 private:
  friend ProviderList CollectProviders();

  struct Slot {
    host::InterfacePtr<IConduitProvider> held;
    IConduitProvider* ranked;
  };

  std::vector<Slot, host::HostAllocator<Slot>> slots_;
};

// Every service listed under kConduitProviderService that answers kIID_IConduitProvider, sorted
// by GetPriority, highest first; equal priorities end in no defined order. Empty without a
// current session or service registry.
ProviderList CollectProviders();

}  // namespace conduit
