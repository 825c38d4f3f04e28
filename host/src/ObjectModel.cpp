/*
 * Keeps two tables, the registered implementations and the class definitions. CreateObject joins
 * them: it looks up the class and lets HostObject::Create find and call the create function of
 * each implementation the class names.
 */
#include "host/application/ObjectModel.h"

namespace host {

InterfacePtr<ObjectModel> ObjectModel::Create() {
  return InterfacePtr<ObjectModel>::Adopt(new ObjectModel());
}

IHostUnknown* ObjectModel::QueryInterface(InterfaceID iid) const {
  if (iid != kIID_IHostUnknown && iid != kIID_IHostObjectModel) return nullptr;
  AddRef();
  return const_cast<ObjectModel*>(this);
}

// A repeated implementation is recorded too but answered with kFalse, and Find goes on giving the
// first registration.
bool16 ObjectModel::RegisterImplementation(PlugInID plugIn, ImplementationID implementation,
                                           CreateFunction create, DestroyFunction destroy,
                                           SizeFunction size, ReservedFunction reserved1,
                                           ReservedFunction reserved2, ReservedFunction reserved3) {
  registrations_.push_back(
      {plugIn, implementation, create, destroy, size, {reserved1, reserved2, reserved3}});
  // An index is stored because it stays right while the list grows.
  const bool added = first_.try_emplace(implementation, registrations_.size() - 1).second;
  return added ? kTrue : kFalse;
}

const Registration* ObjectModel::Find(ImplementationID implementation) const noexcept {
  const auto found = first_.find(implementation);
  return found == first_.end() ? nullptr : &registrations_[found->second];
}

IHostUnknown* ObjectModel::CreateObject(ClassID type) {
  const HostObjectClass* definition = FindClass(type);
  // Detach passes the only reference to the caller. Null means an unknown class or a part that
  // could not be made.
  return definition ? HostObject::Create(*this, *definition).Detach() : nullptr;
}

// Unlike an implementation, a class defined again replaces the earlier definition.
void ObjectModel::DefineClass(ClassID type, HostObjectClass definition) {
  classes_[type] = std::move(definition);
}

const HostObjectClass* ObjectModel::FindClass(ClassID type) const noexcept {
  const auto found = classes_.find(type);
  return found == classes_.end() ? nullptr : &found->second;
}

}  // namespace host
