#pragma once

#include <string>

#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"

namespace app::validate {

// What a fake provider does: the validator's own providers, among which a plug-in runs.
struct FakeProvider {
  std::string name = "fake";
  int32 priority = 0;
  bool accepts = false;      // CanHandle
  bool claims = false;       // CanResolve
  bool gives = true;         // Handle, Process and Resolve give a result, else nil
  bool hasDefaults = false;  // GetDefaultOptions answers one option, else none
  int32 errorCode = 0;       // set by GetDefaultOptions, when not 0
};

// What a fake option supplier does.
struct FakeSupplier {
  std::string appliesTo;  // the provider name it applies to; "*" for every provider
  bool empty = false;     // SupplyOptions answers an empty map, else one option
};

// Host objects with a fake part, listed under the provider or the supplier service. Results are
// attribute lists made through the current session's object model.
host::InterfacePtr<host::HostObject> MakeFake(const FakeProvider& behaviour);
host::InterfacePtr<host::HostObject> MakeFake(const FakeSupplier& behaviour);

// The names that fake providers take when a supplier is asked about them: the samples' and
// common names, the empty name, and `extra`.
std::vector<std::string> ProviderNames(const std::vector<std::string>& extra);

// A host object listed as a provider whose part forwards every call to `target` and remembers
// the priorities it answered since the last Forget.
class PriorityWatch {
 public:
  virtual ~PriorityWatch() = default;
  virtual bool Unstable(int32& first, int32& other) const = 0;
  virtual void Forget() = 0;
};
host::InterfacePtr<host::HostObject> MakeWatchedProvider(
    host::InterfacePtr<IConduitProvider> target, PriorityWatch** watch);

}  // namespace app::validate
