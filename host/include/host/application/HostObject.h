#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/application/RefCounted.h"

namespace host {

class ObjectModel;

// Which implementation answers which interface ID in objects of a class. Several IDs may name
// one implementation; the object then has one part for them.
struct InterfaceBinding {
  InterfaceID interface;
  ImplementationID implementation;
};

struct HostObjectClass {
  std::string name;
  std::vector<InterfaceBinding> interfaces;
};

// An object of the host made of parts, one per implementation. It answers kIID_IHostUnknown
// with itself and every bound ID with the part bound to it; its reference count is the count of
// all its parts, and its last Release destroys the parts, last made first, and then itself.
class HOST_API HostObject final : public RefCounted<IHostUnknown> {
 public:
  // Makes the parts through `model`'s registrations. Nil when an implementation is not
  // registered or its Create yields nil; the parts made by then are destroyed.
  static InterfacePtr<HostObject> Create(const ObjectModel& model, const HostObjectClass& type);
  // An object without parts, for parts that the application makes itself.
  static InterfacePtr<HostObject> CreateEmpty(std::string name);

  // Adds a part made by the application, owned by this object from now on.
  void AddPart(IHostUnknown* part, DestroyFunction destroy, std::initializer_list<InterfaceID> ids);

  IHostUnknown* QueryInterface(InterfaceID iid) const override;

  const std::string& GetName() const noexcept { return name_; }

 private:
  struct Part {
    IHostUnknown* object;
    DestroyFunction destroy;
    ImplementationID implementation;
  };
  struct Binding {
    InterfaceID interface;
    std::size_t part;
  };

  explicit HostObject(std::string name);
  ~HostObject() override;
  void AppendPart(IHostUnknown* part, DestroyFunction destroy, ImplementationID implementation);

  std::string name_;
  std::vector<Part> parts_;
  std::vector<Binding> bindings_;
};

}  // namespace host
