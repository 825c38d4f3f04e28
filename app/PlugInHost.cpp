#include "PlugInHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Classes.h"
#include "conduit/Ids.h"

namespace app {
namespace {

bool IsModuleBinary(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.extension() == ".dll";
#else
  return path.extension() == ".so";
#endif
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsRegistered(const host::ObjectModel& model, const host::HostObjectClass& definition) {
  return std::all_of(definition.interfaces.begin(), definition.interfaces.end(),
                     [&](const host::InterfaceBinding& binding) {
                       return model.Find(binding.implementation) != nullptr;
                     });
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

bool PlugInHost::LoadPlugIns(const std::string& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> binaries;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::u8path(folder), error)) {
    if (entry.is_regular_file() && IsModuleBinary(entry.path())) binaries.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "conduit-host: cannot read the plug-in folder %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return false;
  }
  std::sort(binaries.begin(), binaries.end());

  bool allLoaded = true;
  std::printf("Plug-ins in %s:\n", folder.c_str());
  for (const auto& binary : binaries) {
    std::string message;
    auto module = host::PlugInModule::Open(Utf8(binary), message);
    if (!module) {
      std::fprintf(stderr, "conduit-host: %s\n", message.c_str());
      allLoaded = false;
      continue;
    }
    IPlugIn* plugIn = module->GetPlugIn();
    const auto before = session_->GetObjectModel().GetRegistrations().size();
    plugIn->SetPlugInID(static_cast<PlugInID>(modules_.size() + 1));
    plugIn->Startup();
    plugIn->RegisterImplementations(plugIn->GetPlugInID());
    std::printf("  %-28s plug-in %u, %zu implementations\n", Utf8(binary.filename()).c_str(),
                plugIn->GetPlugInID(),
                session_->GetObjectModel().GetRegistrations().size() - before);
    modules_.push_back(std::move(module));
  }
  if (binaries.empty()) std::printf("  none\n");
  return allLoaded;
}

void PlugInHost::StartServices() {
  host::ObjectModel& model = session_->GetObjectModel();
  host::ServiceRegistry& registry = session_->GetServiceRegistry();
  for (const ClassDefinition& type : KnownClasses()) {
    model.DefineClass(type.id, type.definition);
    if (type.role == Role::kNone || !IsRegistered(model, type.definition)) continue;

    auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(type.id));
    if (!object) {
      std::fprintf(stderr, "conduit-host: could not make the %s\n", type.displayName.c_str());
      continue;
    }
    if (type.role == Role::kBroker) {
      trace_.Name(object.get(), type.displayName);
      registry.AddProvider(object.get());
      continue;
    }
    host::InterfacePtr<host::HostObject> proxy;
    if (auto provider =
            host::QueryInterfaceAs<IConduitProvider>(object.get(), conduit::kIID_IConduitProvider);
        provider && type.role == Role::kProvider) {
      proxy = MakeProviderProxy(type.displayName, std::move(provider), trace_, routing_);
    } else if (auto supplier = host::QueryInterfaceAs<IOptionSupplier>(
                   object.get(), conduit::kIID_IOptionSupplier);
               supplier && type.role == Role::kSupplier) {
      proxy = MakeSupplierProxy(type.displayName, std::move(supplier), trace_, routing_);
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
