#pragma once

#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/application/HostObject.h"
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

// The host's object model: the implementations that plug-ins registered, and the classes of host
// objects that the host application defined.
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
  IHostUnknown* CreateObject(ClassID type) override;

  // Defines, or redefines, the class that CreateObject makes for `type`.
  void DefineClass(ClassID type, HostObjectClass definition);
  const HostObjectClass* FindClass(ClassID type) const noexcept;

  const std::vector<Registration>& GetRegistrations() const noexcept { return registrations_; }
  // The registration that makes objects of `implementation`, or nil.
  const Registration* Find(ImplementationID implementation) const noexcept;

 private:
  ObjectModel() = default;
  std::vector<Registration> registrations_;
  // Where the first registration of each ID is: a host of a thousand plug-ins looks IDs up at
  // every registration and every object.
  std::unordered_map<ImplementationID, std::size_t> first_;
  std::map<ClassID, HostObjectClass> classes_;
};

}  // namespace host
