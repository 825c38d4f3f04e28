#pragma once

#include <vector>

#include "conduit/IConduitProvider.h"
#include "host/Allocator.h"
#include "host/InterfacePtr.h"

namespace conduit {

// The providers of one broker call, each entry holding one reference, highest priority first.
using ProviderList = std::vector<host::InterfacePtr<IConduitProvider>,
                                 host::HostAllocator<host::InterfacePtr<IConduitProvider>>>;

// Every service listed under kConduitProviderService that answers kIID_IConduitProvider, sorted
// by GetPriority, highest first; equal priorities end in no defined order. Empty without a
// current session or service registry. One block of the host's memory, sized from the first
// provider count.
ProviderList CollectProviders();

}  // namespace conduit
