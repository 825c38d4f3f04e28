#pragma once

#include <string>

#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

namespace samples {

// A new host object of a class that the host application defined, as the interface `iid`; nil
// when there is no session, no such class, or the object does not answer `iid`.
template <class Interface>
host::InterfacePtr<Interface> CreateHostObject(ClassID type, InterfaceID iid) {
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return nullptr;
  auto object = host::InterfacePtr<IHostUnknown>::Adopt(objectModel->CreateObject(type));
  return host::QueryInterfaceAs<Interface>(object.get(), iid);
}

inline host::InterfacePtr<IConduitAttributes> CreateAttributeList() {
  return CreateHostObject<IConduitAttributes>(conduit::kConduitAttributesClass,
                                              conduit::kIID_IConduitAttributes);
}

inline void AddAttribute(IConduitAttributes& list, const std::string& qName,
                         const std::string& value, const std::string& uri = "") {
  const auto text = [](const std::string& utf8) {
    return WideString(utf8.data(), static_cast<int32>(utf8.size()));
  };
  list.AddAttribute(text(uri), text(qName), text(value));
}

// What a provider hands the broker: the object with a reference for the caller.
inline IHostUnknown* ResultOf(const host::InterfacePtr<IConduitAttributes>& list) {
  return list ? list->QueryInterface(kIID_IHostUnknown) : nullptr;
}

}  // namespace samples
