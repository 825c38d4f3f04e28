#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Report.h"
#include "Trace.h"
#include "TracingProxies.h"
#include "conduit/IConduit.h"
#include "discovery/Discovery.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/PlugInModule.h"
#include "host/application/ScopedSession.h"

namespace app {

// A provider that the application listed, with the plug-in's own object behind its proxy.
struct ListedProvider {
  std::string name;
  host::InterfacePtr<IConduitProvider> provider;
};

// What became of the found modules.
struct Loaded {
  std::vector<JoinedPlugIn> joined;
  std::vector<LeftOutModule> leftOut;
};

// The host side of the job: the loaded modules, the current session with the classes and the
// listed services, and the order in which they end.
class PlugInHost {
 public:
  explicit PlugInHost(Trace& trace);
  // Ends the services and the session before the modules that hold their code are unloaded.
  ~PlugInHost();
  PlugInHost(const PlugInHost&) = delete;
  PlugInHost& operator=(const PlugInHost&) = delete;

  // Loads each found module into this process, in order, starts it, registers its
  // implementations and defines the classes of its metadata. Each load happens under a
  // dead-man's pedal in `pedalFolder` (none when it is empty). A module that fails now is left
  // out.
  Loaded Load(const std::vector<FoundModule>& modules, const std::filesystem::path& pedalFolder);
  // Makes one object of every broker, provider and supplier class and lists it in the service
  // registry. The answer tells of the objects that could not be made.
  std::vector<std::string> StartServices();

  // The broker, found the way a client plug-in finds it: in the service registry. Nil when the
  // Conduit module was not loaded.
  host::InterfacePtr<IConduit> FindBroker() const;
  Routing& CurrentRouting() { return routing_; }
  // In the order in which they were listed.
  const std::vector<ListedProvider>& ListedProviders() const { return listed_; }
  const Trace& GetTrace() const { return trace_; }

 private:
  Trace& trace_;
  Routing routing_;
  std::vector<std::unique_ptr<host::PlugInModule>> modules_;
  std::vector<ClassMetadata> classes_;
  host::ScopedSession session_;
  std::vector<ListedProvider> listed_;
};

}  // namespace app
