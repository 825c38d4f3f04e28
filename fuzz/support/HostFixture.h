#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Check.h"
#include "LedgerCheck.h"
#include "host/IPlugIn.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/ScopedSession.h"

namespace fuzz {

// Loads a module binary for the rest of the process, as a host does, and answers its plug-in;
// aborts when it cannot. Load every module before the first input, so that no input counts
// the modules' own statics.
IPlugIn& LoadModule(const std::string& path);
// The Conduit module beside the harness.
IPlugIn& LoadConduitModule();
// Every module binary of a folder, in name order.
std::vector<IPlugIn*> LoadModuleFolder(const std::string& folder);
// The Conduit module alone, loaded at the first call: call it before the first input.
const std::vector<IPlugIn*>& ConduitPlugIns();

using ClassDefinitions = std::vector<std::pair<ClassID, host::HostObjectClass>>;
// The classes of the Conduit module's implementations, under the IDs of conduit/Ids.h.
ClassDefinitions ConduitClasses();

// The host of one input: a fresh current session (host::ScopedSession) in which the plug-ins
// registered their implementations and the classes are defined. At its end it ends the session
// and aborts unless the host's ledger is back where it was when it began. Declare it before
// everything the input makes, so that all of it is gone by then.
class InputSession {
 public:
  InputSession(const std::vector<IPlugIn*>& plugIns, const ClassDefinitions& classes);
  ~InputSession();
  InputSession(const InputSession&) = delete;
  InputSession& operator=(const InputSession&) = delete;

  host::HostSession& Session() const { return session_.Get(); }

  // A new object of the class as its interface `iid`, whose reference keeps the whole object;
  // aborts when the object cannot be made.
  template <class Interface>
  host::InterfacePtr<Interface> Make(ClassID type, InterfaceID iid) const {
    auto object =
        host::InterfacePtr<IHostUnknown>::Adopt(session_.GetObjectModel().CreateObject(type));
    auto part = host::QueryInterfaceAs<Interface>(object.get(), iid);
    FUZZ_CHECK(static_cast<bool>(part),
               "no object of class " + std::to_string(type) + " answering " + std::to_string(iid));
    return part;
  }

 private:
  LedgerSnapshot ledger_;
  host::ScopedSession session_;
};

}  // namespace fuzz
