#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Trace.h"
#include "TracingProxies.h"
#include "conduit/IConduit.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/HostSession.h"
#include "host/application/PlugInModule.h"

namespace app {

// The host side of the job: the loaded modules, the current session with the classes and the
// listed services, and the order in which they end.
class PlugInHost {
 public:
  explicit PlugInHost(Trace& trace);
  // Ends the services and the session before the modules that hold their code are unloaded.
  ~PlugInHost();
  PlugInHost(const PlugInHost&) = delete;
  PlugInHost& operator=(const PlugInHost&) = delete;

  // Loads every module binary in `folder`, in name order, and registers its implementations. A
  // module that fails is reported on stderr and skipped; the answer is false then.
  bool LoadPlugIns(const std::string& folder);
  // Defines the known classes, makes one object of every broker, provider and supplier class
  // whose implementations were registered, and lists them in the service registry.
  void StartServices();

  // The broker, found the way a client plug-in finds it: in the service registry. Nil when the
  // Conduit module was not loaded.
  host::InterfacePtr<IConduit> FindBroker() const;
  Routing& CurrentRouting() { return routing_; }
  const Trace& GetTrace() const { return trace_; }

 private:
  Trace& trace_;
  Routing routing_;
  std::vector<std::unique_ptr<host::PlugInModule>> modules_;
  host::InterfacePtr<host::HostSession> session_;
};

}  // namespace app
