/*
 * Builds one host object out of parts, where a part is the instance of one implementation and a
 * binding maps an interface ID to a part's index. Create makes the parts through the registrations
 * of the object model, and QueryInterface then answers from the bindings. The object owns its
 * parts and destroys them with itself, newest first.
 */
#include "host/application/HostObject.h"

#include "host/application/ObjectModel.h"

namespace host {

InterfacePtr<HostObject> HostObject::Create(const ObjectModel& model, const HostObjectClass& type) {
  auto object = InterfacePtr<HostObject>::Adopt(new HostObject(type.name));
  for (const InterfaceBinding& binding : type.interfaces) {
    // An implementation that serves several interfaces is made once: the pairs (A, X), (B, Y), (C,
    // X) give the parts X and Y and the part indices 0, 1, 0.
    std::size_t part = 0;
    while (part < object->parts_.size() &&
           object->parts_[part].implementation != binding.implementation) {
      ++part;
    }
    if (part == object->parts_.size()) {
      const Registration* registration = model.Find(binding.implementation);
      // Leaving early drops the half-built object, whose destructor destroys the parts made so
      // far.
      if (!registration || !registration->create || !registration->destroy) return nullptr;
      IHostUnknown* made = registration->create(object.get());
      if (!made) return nullptr;
      object->AppendPart(made, registration->destroy, binding.implementation);
    }
    object->bindings_.push_back({binding.interface, part});
  }
  return object;
}

InterfacePtr<HostObject> HostObject::CreateEmpty(std::string name) {
  return InterfacePtr<HostObject>::Adopt(new HostObject(std::move(name)));
}

HostObject::HostObject(std::string name) : name_(std::move(name)) {}

HostObject::~HostObject() {
  while (!parts_.empty()) {
    const Part part = parts_.back();
    parts_.pop_back();
    part.destroy(part.object);
  }
}

void HostObject::AppendPart(IHostUnknown* part, DestroyFunction destroy,
                            ImplementationID implementation) {
  try {
    parts_.push_back({part, destroy, implementation});
  } catch (...) {
    // The list did not take the part, so the destructor would not find it.
    destroy(part);
    throw;
  }
}

void HostObject::AddPart(IHostUnknown* part, DestroyFunction destroy,
                         std::initializer_list<InterfaceID> ids) {
  AppendPart(part, destroy, 0);
  for (InterfaceID id : ids) bindings_.push_back({id, parts_.size() - 1});
}

IHostUnknown* HostObject::QueryInterface(InterfaceID iid) const {
  IHostUnknown* answer = nullptr;
  // The object itself answers here and not a part, so its identity is the same whichever part a
  // caller came from.
  if (iid == kIID_IHostUnknown) {
    answer = const_cast<HostObject*>(this);
  } else {
    for (const Binding& binding : bindings_) {
      if (binding.interface == iid) {
        answer = parts_[binding.part].object;
        break;
      }
    }
  }
  if (answer) AddRef();
  return answer;
}

}  // namespace host
