#pragma once

#include "host/IHostServiceRegistry.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

namespace conduit {

// The current session's service registry, with one reference for the caller. Nil when there is
// no current session or it has no registry; the broker then finds no provider and no supplier.
// Inline: the collection asks for it twice per provider.
inline host::InterfacePtr<IHostServiceRegistry> CurrentServiceRegistry() {
  return host::QueryInterfaceAs<IHostServiceRegistry>(GetExecutionContextSession(),
                                                      kIID_IHostServiceRegistry);
}

}  // namespace conduit
