/*
 * Loads plug-in modules into this process, makes the service objects of the classes they bring,
 * and takes it all down again. Load fills modules_ and classes_. StartServices then walks classes_
 * and puts brokers as they are, but providers and suppliers behind tracing proxies, into the
 * session's service registry, which is where FindBroker looks. Load therefore has to run before
 * StartServices, and StartServices before FindBroker.
 */
#include "PlugInHost.h"

#include <algorithm>

#include "conduit/Ids.h"
#include "discovery/DeadMansPedal.h"
#include "discovery/PathText.h"
#include "discovery/Probe.h"

namespace app {
namespace {

// True when each implementation that the class binds is found in the model. A class without
// bindings passes too, since all_of is true for an empty range.
bool IsRegistered(const host::ObjectModel& model, const host::HostObjectClass& definition) {
  return std::all_of(definition.interfaces.begin(), definition.interfaces.end(),
                     [&](const host::InterfaceBinding& binding) {
                       return model.Find(binding.implementation) != nullptr;
                     });
}

}  // namespace

PlugInHost::PlugInHost(Trace& trace) : trace_(trace) {}

PlugInHost::~PlugInHost() {
  // These references point at plug-in objects, so they go while the modules' code is still loaded.
  // The modules then end last-loaded first, each shut down before it is destroyed.
  listed_.clear();
  session_.End();
  while (!modules_.empty()) {
    modules_.back()->GetPlugIn()->Shutdown();
    modules_.pop_back();
  }
}

Loaded PlugInHost::Load(const std::vector<FoundModule>& modules,
                        const std::filesystem::path& pedalFolder) {
  Loaded loaded;
  DeadMansPedal pedal(pedalFolder);
  for (const FoundModule& found : modules) {
    const auto leaveOut = [&](std::string reason) {
      loaded.leftOut.push_back({found.path, std::move(reason)});
    };
    std::unique_ptr<host::PlugInModule> module;
    IPlugIn* plugIn = nullptr;
    std::size_t registered = 0;
    {
      // Should the module take the host down from here on, the next run knows it.
      const DeadMansPedal::Held held = pedal.Hold(found.path);
      std::string message;
      module = host::PlugInModule::Open(found.path, message);
      if (!module) {
        leaveOut(WhyNotLoaded(found.path, message));
        continue;
      }
      plugIn = module->GetPlugIn();
      if (!plugIn) {
        leaveOut("its GetPlugIn answered nil");
        continue;
      }
      // Counted before Startup, so that registrations made there count as well: 12 before and 15
      // after give 3.
      const auto before = session_.GetObjectModel().GetRegistrations().size();
      // IDs start at 1 and follow the joined modules only. With two joined, the next gets 3, and
      // if its Startup answers false, the one after it gets 3 again.
      plugIn->SetPlugInID(static_cast<PlugInID>(modules_.size() + 1));
      if (!plugIn->Startup()) {
        leaveOut("its Startup answered false");
        continue;
      }
      plugIn->RegisterImplementations(plugIn->GetPlugInID());
      registered = session_.GetObjectModel().GetRegistrations().size() - before;
    }
    for (const ClassMetadata& type : found.metadata.classes) {
      session_.GetObjectModel().DefineClass(type.id, type.definition);
      classes_.push_back(type);
    }
    loaded.joined.push_back(
        {found.path, plugIn->GetPlugInID(), registered, found.metadata.classes.size()});
    modules_.push_back(std::move(module));
  }
  return loaded;
}

std::vector<std::string> PlugInHost::StartServices() {
  std::vector<std::string> unmade;
  host::ObjectModel& model = session_.GetObjectModel();
  host::ServiceRegistry& registry = session_.GetServiceRegistry();
  for (const ClassMetadata& type : classes_) {
    const std::string& name = type.definition.name;
    // A class skipped here is not reported as unmade.
    if (type.role == Role::kNone || !IsRegistered(model, type.definition)) continue;

    auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(type.id));
    if (!object) {
      unmade.push_back("could not make the " + name + ": the object model made no object of " +
                       DescribeClass(type));
      continue;
    }
    if (type.role == Role::kBroker) {
      trace_.Name(object.get(), name);
      registry.AddProvider(object.get());
      continue;
    }
    host::InterfacePtr<host::HostObject> proxy;
    // Both the interface and the declared role must match, so an object that has both interfaces
    // is wrapped by its role alone.
    if (auto provider =
            host::QueryInterfaceAs<IConduitProvider>(object.get(), conduit::kIID_IConduitProvider);
        provider && type.role == Role::kProvider) {
      // listed_ takes its own reference first, because the next line moves `provider` away.
      listed_.push_back({name, host::InterfacePtr<IConduitProvider>::Retain(provider.get())});
      proxy = MakeProviderProxy(name, std::move(provider), trace_, routing_);
    } else if (auto supplier = host::QueryInterfaceAs<IOptionSupplier>(
                   object.get(), conduit::kIID_IOptionSupplier);
               supplier && type.role == Role::kSupplier) {
      proxy = MakeSupplierProxy(name, std::move(supplier), trace_, routing_);
    }
    if (proxy) registry.AddProvider(proxy.get());
  }
  return unmade;
}

host::InterfacePtr<IConduit> PlugInHost::FindBroker() const {
  const host::ServiceRegistry& registry = session_.GetServiceRegistry();
  if (registry.GetProviderCount(conduit::kConduitService) < 1) return nullptr;
  auto service =
      host::InterfacePtr<IHostUnknown>::Adopt(registry.GetProviderAt(conduit::kConduitService, 0));
  return host::QueryInterfaceAs<IConduit>(service.get(), conduit::kIID_IConduit);
}

}  // namespace app
