#include "PlugInHost.h"

#include <algorithm>
#include <cstdio>

#include "conduit/Ids.h"
#include "discovery/DeadMansPedal.h"
#include "discovery/UserFolders.h"

namespace app {
namespace {

bool IsRegistered(const host::ObjectModel& model, const host::HostObjectClass& definition) {
  return std::all_of(definition.interfaces.begin(), definition.interfaces.end(),
                     [&](const host::InterfaceBinding& binding) {
                       return model.Find(binding.implementation) != nullptr;
                     });
}

void LeaveOut(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "conduit-host: left out %s: %s\n", path.c_str(), reason.c_str());
}

}  // namespace

PlugInHost::PlugInHost(Trace& trace) : trace_(trace), session_(host::HostSession::Create()) {
  host::SetExecutionContextSession(session_.get());
}

PlugInHost::~PlugInHost() {
  session_->GetServiceRegistry().RemoveAll();
  host::SetExecutionContextSession(nullptr);
  session_.Reset();
  while (!modules_.empty()) {
    modules_.back()->GetPlugIn()->Shutdown();
    modules_.pop_back();
  }
}

int PlugInHost::Load(const std::vector<FoundModule>& modules,
                     const std::filesystem::path& pedalFolder) {
  int leftOut = 0;
  for (const FoundModule& found : modules) {
    std::unique_ptr<host::PlugInModule> module;
    IPlugIn* plugIn = nullptr;
    std::size_t registered = 0;
    {
      // Should the module take the host down from here on, the next run knows it.
      const DeadMansPedal pedal(pedalFolder, found.path);
      std::string message;
      module = host::PlugInModule::Open(found.path, message);
      if (!module) {
        std::fprintf(stderr, "conduit-host: %s\n", message.c_str());
        ++leftOut;
        continue;
      }
      plugIn = module->GetPlugIn();
      if (!plugIn) {
        LeaveOut(found.path, "its GetPlugIn answered nil");
        ++leftOut;
        continue;
      }
      const auto before = session_->GetObjectModel().GetRegistrations().size();
      plugIn->SetPlugInID(static_cast<PlugInID>(modules_.size() + 1));
      if (!plugIn->Startup()) {
        LeaveOut(found.path, "its Startup answered false");
        ++leftOut;
        continue;
      }
      plugIn->RegisterImplementations(plugIn->GetPlugInID());
      registered = session_->GetObjectModel().GetRegistrations().size() - before;
    }
    for (const ClassMetadata& type : found.metadata.classes) {
      session_->GetObjectModel().DefineClass(type.id, type.definition);
      classes_.push_back(type);
    }
    const std::size_t classes = found.metadata.classes.size();
    std::printf("  %-28s plug-in %u, %zu implementation%s, %zu class%s\n",
                Utf8(PathFromUtf8(found.path).filename()).c_str(), plugIn->GetPlugInID(),
                registered, registered == 1 ? "" : "s", classes, classes == 1 ? "" : "es");
    modules_.push_back(std::move(module));
  }
  if (modules_.empty()) std::printf("  none\n");
  return leftOut;
}

void PlugInHost::StartServices() {
  host::ObjectModel& model = session_->GetObjectModel();
  host::ServiceRegistry& registry = session_->GetServiceRegistry();
  for (const ClassMetadata& type : classes_) {
    const std::string& name = type.definition.name;
    if (type.role == Role::kNone || !IsRegistered(model, type.definition)) continue;

    auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(type.id));
    if (!object) {
      std::fprintf(stderr, "conduit-host: could not make the %s\n", name.c_str());
      continue;
    }
    if (type.role == Role::kBroker) {
      trace_.Name(object.get(), name);
      registry.AddProvider(object.get());
      continue;
    }
    host::InterfacePtr<host::HostObject> proxy;
    if (auto provider =
            host::QueryInterfaceAs<IConduitProvider>(object.get(), conduit::kIID_IConduitProvider);
        provider && type.role == Role::kProvider) {
      proxy = MakeProviderProxy(name, std::move(provider), trace_, routing_);
    } else if (auto supplier = host::QueryInterfaceAs<IOptionSupplier>(
                   object.get(), conduit::kIID_IOptionSupplier);
               supplier && type.role == Role::kSupplier) {
      proxy = MakeSupplierProxy(name, std::move(supplier), trace_, routing_);
    }
    if (proxy) registry.AddProvider(proxy.get());
  }
}

host::InterfacePtr<IConduit> PlugInHost::FindBroker() const {
  const host::ServiceRegistry& registry = session_->GetServiceRegistry();
  if (registry.GetProviderCount(conduit::kConduitService) < 1) return nullptr;
  auto service =
      host::InterfacePtr<IHostUnknown>::Adopt(registry.GetProviderAt(conduit::kConduitService, 0));
  return host::QueryInterfaceAs<IConduit>(service.get(), conduit::kIID_IConduit);
}

}  // namespace app
