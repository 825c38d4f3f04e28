#pragma once

#include <string>

#include "Routing.h"
#include "Trace.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"

namespace app {

// The host object that the application lists in the service registry in place of a plug-in's
// provider or option supplier: its part forwards every call to the plug-in's object and tells the
// trace and the routing what it saw. `name` names the object in both.
host::InterfacePtr<host::HostObject> MakeProviderProxy(const std::string& name,
                                                       host::InterfacePtr<IConduitProvider> target,
                                                       Trace& trace, Routing& routing);
host::InterfacePtr<host::HostObject> MakeSupplierProxy(const std::string& name,
                                                       host::InterfacePtr<IOptionSupplier> target,
                                                       Trace& trace, Routing& routing);

}  // namespace app
