#pragma once

#include <initializer_list>
#include <utility>

#include "host/FixedServiceProvider.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"

namespace conduit::test {

// Base of a test's own part of a host object: it forwards the three operations of IHostUnknown
// to the owner, as the module's implementations do, so the owner counts every reference.
template <class Interface>
class Part : public Interface {
 public:
  explicit Part(IHostUnknown* owner) : owner_(owner) {}
  virtual ~Part() = default;

  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    if (iid == kIID_IHostUnknown) {
      owner_->AddRef();
      return owner_;
    }
    return owner_->QueryInterface(iid);
  }
  void AddRef() const override { owner_->AddRef(); }
  void Release() const override { owner_->Release(); }

  IHostUnknown* Owner() const { return owner_; }

 private:
  IHostUnknown* owner_;
};

// The destroy function of a part made with new.
template <class T>
void DestroyPart(IHostUnknown* part) {
  delete static_cast<T*>(part);
}

// A host object with one part of type T, made with `arguments` after the owner and bound to
// `ids`. With a service ID it also carries a service provider that reports it.
template <class T, class... Arguments>
std::pair<host::InterfacePtr<host::HostObject>, T*> MakeObjectWithPart(
    const char* name, std::initializer_list<InterfaceID> ids, Arguments&&... arguments) {
  auto object = host::HostObject::CreateEmpty(name);
  T* part = new T(object.get(), std::forward<Arguments>(arguments)...);
  object->AddPart(part, &DestroyPart<T>, ids);
  return {std::move(object), part};
}

inline void AddServiceProvider(host::HostObject& object, ServiceID service) {
  object.AddPart(new FixedServiceProvider(&object, service), &DestroyPart<FixedServiceProvider>,
                 {kIID_IHostServiceProvider});
}

}  // namespace conduit::test
