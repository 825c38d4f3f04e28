/*
 * Lists providers by service ID in the order they were added, and holds a reference for each
 * entry. AddProvider fills the lists from the IDs a provider names, and the two query methods
 * answer from them and report each call to the observer.
 */
#include "host/application/ServiceRegistry.h"

#include <algorithm>

#include "host/IHostServiceProvider.h"
#include "host/application/CallObserver.h"

namespace host {

InterfacePtr<ServiceRegistry> ServiceRegistry::Create() {
  return InterfacePtr<ServiceRegistry>::Adopt(new ServiceRegistry());
}

IHostUnknown* ServiceRegistry::QueryInterface(InterfaceID iid) const {
  if (iid != kIID_IHostUnknown && iid != kIID_IHostServiceRegistry) return nullptr;
  AddRef();
  return const_cast<ServiceRegistry*>(this);
}

int32 ServiceRegistry::GetProviderCount(ServiceID service) const {
  const auto found = providers_.find(service);
  const auto count = static_cast<int32>(found == providers_.end() ? 0 : found->second.size());
  ReportHostCall({.call = HostCall::kProviderCount, .service = service, .value = count});
  return count;
}

// An unknown service or an index out of range gives null, and is reported as well. Otherwise the
// caller receives a reference of its own.
IHostUnknown* ServiceRegistry::GetProviderAt(ServiceID service, int32 index) const {
  IHostUnknown* answer = nullptr;
  const auto found = providers_.find(service);
  if (found != providers_.end() && index >= 0 &&
      static_cast<std::size_t>(index) < found->second.size()) {
    answer = found->second[static_cast<std::size_t>(index)].get();
    answer->AddRef();
  }
  // Owned during the report, so an observer that throws does not leak the reference.
  InterfacePtr<IHostUnknown> owned = InterfacePtr<IHostUnknown>::Adopt(answer);
  ReportHostCall(
      {.call = HostCall::kProviderFetch, .service = service, .index = index, .object = answer});
  return owned.Detach();
}

bool ServiceRegistry::AddProvider(IHostUnknown* hostObject) {
  auto provider = QueryInterfaceAs<IHostServiceProvider>(hostObject, kIID_IHostServiceProvider);
  if (!provider) return false;
  ServiceIDList ids;
  if (provider->HasMultipleIDs()) {
    provider->GetServiceIDs(ids);
  } else {
    ids.push_back(provider->GetServiceID());
  }
  // A provider with three IDs is listed and retained three times.
  for (ServiceID id : ids) providers_[id].push_back(InterfacePtr<IHostUnknown>::Retain(hostObject));
  // Comes after the listing, so a provider that looks itself up while starting is found.
  provider->Startup();
  return true;
}

bool ServiceRegistry::RemoveProvider(const IHostUnknown* hostObject) {
  bool removed = false;
  for (auto& [service, listed] : providers_) {
    // remove_if only moves the kept entries forward, in order; the erase below drops the rest. All
    // services are searched, since a provider may stand under several.
    const auto end = std::remove_if(listed.begin(), listed.end(),
                                    [&](const auto& entry) { return entry.get() == hostObject; });
    removed = removed || end != listed.end();
    listed.erase(end, listed.end());
  }
  return removed;
}

void ServiceRegistry::RemoveAll() noexcept {
  // Releasing may run plug-in code that looks at the registry; let it see an empty one.
  auto doomed = std::move(providers_);
  // A moved-from map has unspecified contents, so it is emptied explicitly. The references in
  // doomed are released after this, when the function ends.
  providers_.clear();
}

}  // namespace host
