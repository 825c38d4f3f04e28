#pragma once

#include "host/IHostServiceRegistry.h"
#include "host/InterfacePtr.h"

namespace conduit {

// The current session's service registry, with one reference for the caller. Nil when there is
// no current session or it has no registry; the broker then finds no provider and no supplier.
host::InterfacePtr<IHostServiceRegistry> CurrentServiceRegistry();

}  // namespace conduit
