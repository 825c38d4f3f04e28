#pragma once

#include <string>
#include <vector>

#include "host/IHostObjectModel.h"
#include "host/application/HostObject.h"

namespace app {

// What the application does with an object of a class once the plug-ins are registered.
enum class Role {
  kNone,      // plug-ins make objects of it when they need one
  kBroker,    // one object, listed in the service registry by its own service provider
  kProvider,  // one object, listed through a tracing proxy as a provider
  kSupplier,  // one object, listed through a tracing proxy as an option supplier
};

struct ClassDefinition {
  ClassID id;
  Role role;
  std::string displayName;  // how the report and the trace name the object
  host::HostObjectClass definition;
};

// The host object classes of the Conduit module's implementations and of the sample plug-ins.
const std::vector<ClassDefinition>& KnownClasses();

}  // namespace app
