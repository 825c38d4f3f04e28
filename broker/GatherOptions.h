#pragma once

#include "conduit/IConduitProvider.h"
#include "conduit/OptionMap.h"
#include "host/IHostStream.h"

namespace conduit {

// The options for `provider`: its defaults for the source, replaced whole by what the first
// option supplier in registry order that applies to it supplies. No supplier is asked when
// `skipSuppliers` is set, when the defaults are empty, or without a current service registry.
OptionMap GatherOptions(IConduitProvider* provider, IHostUnknown* context, IHostStream* source,
                        bool16 skipSuppliers);

// Read right after the options are gathered: a global error code of 2, from a provider, a
// supplier or left over from before the call, stops the call.
bool StopRequested();

}  // namespace conduit
