#pragma once

#include "conduit/RegistryMap.h"
#include "host/IHostUnknown.h"
#include "host/Strings.h"

// Interface pointers kept under names, with one reference held per stored pointer.
class IDataRegistry : public IHostUnknown {
 public:
  // Stores the object and takes a reference on it, unless the name is taken (the first
  // registration stays) or the object is nil.
  virtual void Register(const HostString& name, IHostUnknown* object) = 0;
  // The stored pointer, without a reference for the caller, or nil.
  virtual IHostUnknown* Lookup(const HostString& name) const = 0;
  // The registry's own map, read-only; it shows later changes.
  virtual const RegistryMap& GetMap() const = 0;
  // Releases every stored pointer, in ascending name order, and empties the registry.
  virtual void Clear() = 0;

 protected:
  ~IDataRegistry() = default;
};
