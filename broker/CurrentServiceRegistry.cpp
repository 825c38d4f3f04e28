/*
 * Asks the current execution context session for its service registry, looked up afresh on each
 * call.
 */
#include "broker/CurrentServiceRegistry.h"

#include "host/Session.h"

namespace conduit {

host::InterfacePtr<IHostServiceRegistry> CurrentServiceRegistry() {
  return host::QueryInterfaceAs<IHostServiceRegistry>(GetExecutionContextSession(),
                                                      kIID_IHostServiceRegistry);
}

}  // namespace conduit
