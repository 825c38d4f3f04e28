/// @file
/// The data registry's interface, IDataRegistry.
#pragma once

#include "conduit/RegistryMap.h"
#include "host/IHostUnknown.h"
#include "host/Strings.h"

/// Interface pointers kept under names, with one reference held per stored pointer.
///
/// Names are ordered by HostString's less-than (UTF-16 code units, case-sensitive); the empty
/// name is a name like any other. Made through the object model as conduit::kDataRegistryClass
/// and reached through conduit::kIID_IDataRegistry. Destroying the registry releases what it
/// holds, as Clear does.
class IDataRegistry : public IHostUnknown {
 public:
  /// Stores a copy of `name` with `object` and takes a reference on the object, unless the name
  /// is taken (the first registration stays, and `object` gets no reference) or the object is
  /// nil. The same object under two names is stored, and referenced, twice. When memory runs out
  /// the host's `std::bad_alloc` passes to the caller, with the registry unchanged and no
  /// reference taken. While Clear runs, nothing is stored.
  virtual void Register(const HostString& name, IHostUnknown* object) = 0;
  /// The pointer stored under `name`, without a reference for the caller, or nil when the name
  /// has no entry.
  virtual IHostUnknown* Lookup(const HostString& name) const = 0;
  /// The registry's own map, read-only: valid while the registry lives, and it shows later
  /// changes. Its pointers carry no reference for the caller.
  virtual const RegistryMap& GetMap() const = 0;
  /// Releases every stored pointer once, in ascending name order, and empties the registry,
  /// which takes new entries afterwards. A release may run code that calls the registry: it
  /// still sees every entry, stores nothing, and a nested Clear does nothing more.
  virtual void Clear() = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IDataRegistry() = default;
};
