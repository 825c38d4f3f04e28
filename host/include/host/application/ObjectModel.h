#pragma once

#include <vector>

#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/application/RefCounted.h"

namespace host {

// One call of RegisterImplementation, as the host received it.
struct Registration {
  PlugInID plugIn;
  ImplementationID implementation;
  CreateFunction create;
  DestroyFunction destroy;
  SizeFunction size;
  ReservedFunction reserved[3];
};

// The host's object model: the implementations that plug-ins registered.
class HOST_API ObjectModel final : public RefCounted<IHostObjectModel> {
 public:
  static InterfacePtr<ObjectModel> Create();

  IHostUnknown* QueryInterface(InterfaceID iid) const override;
  // Every call is kept; the answer is false when the ID was registered before, and the first
  // registration of an ID is the one that makes its objects.
  bool16 RegisterImplementation(PlugInID plugIn, ImplementationID implementation,
                                CreateFunction create, DestroyFunction destroy, SizeFunction size,
                                ReservedFunction reserved1, ReservedFunction reserved2,
                                ReservedFunction reserved3) override;

  const std::vector<Registration>& GetRegistrations() const noexcept { return registrations_; }
  // The registration that makes objects of `implementation`, or nil.
  const Registration* Find(ImplementationID implementation) const noexcept;
  // Forgets every registration, as when the plug-ins are unloaded.
  void Clear() noexcept { registrations_.clear(); }

 private:
  ObjectModel() = default;
  std::vector<Registration> registrations_;
};

}  // namespace host
