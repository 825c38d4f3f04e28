#include "registry/DataRegistry.h"

namespace conduit {

void DataRegistry::Register(const HostString& name, IHostUnknown* object) {
  if (!object || releasing_) return;
  // The entry exists before the reference is taken: a failure to make it leaves no reference.
  if (entries_.try_emplace(name, object).second) object->AddRef();
}

IHostUnknown* DataRegistry::Lookup(const HostString& name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second;
}

void DataRegistry::Clear() {
  if (releasing_) return;
  // Entries stay in the map while they are released, and nothing may be added or removed
  // meanwhile, or the walk would miss a reference or release one twice.
  releasing_ = true;
  for (const auto& [name, object] : entries_) object->Release();
  entries_.clear();
  releasing_ = false;
}

}  // namespace conduit
