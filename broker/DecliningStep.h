#pragma once

#include "host/IHostStream.h"

namespace conduit {

// The order matters when rewinding sets the global error code: clearing last removes that code,
// clearing first leaves it for the next provider and, after the last one, for the caller.
enum class DeclineOrder { kClearThenRewind, kRewindThenClear };

// Puts the source back at its start and clears the global error code, for the next provider.
void Decline(IHostStream* source, DeclineOrder order);

}  // namespace conduit
