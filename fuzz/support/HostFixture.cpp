/*
 * Loads plug-in modules once per process and builds a fresh host session for each input. Loading
 * opens a module, gives its plug-in an ID and starts it; the plug-ins are then handed to an
 * InputSession, which registers their implementations under those IDs and defines the classes that
 * refer to them. The destructor ends the session and checks the ledger.
 */
#include "HostFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Check.h"
#include "conduit/Ids.h"
#include "host/application/PlugInModule.h"

namespace fuzz {

IPlugIn& LoadModule(const std::string& path) {
  // Never unloaded, not even at exit: libFuzzer reads the modules' coverage counters to the
  // end, and the leak check at exit must still see the globals of the libraries they brought.
  static auto* const modules = new std::vector<std::unique_ptr<host::PlugInModule>>;
  std::string error;
  auto module = host::PlugInModule::Open(path, error);
  FUZZ_CHECK(module != nullptr, "cannot load a module: " + error);
  modules->push_back(std::move(module));
  IPlugIn& plugIn = *modules->back()->GetPlugIn();
  // The module is already in the list, so IDs start at 1 and follow the order of loading.
  plugIn.SetPlugInID(static_cast<PlugInID>(modules->size()));
  plugIn.Startup();
  return plugIn;
}

IPlugIn& LoadConduitModule() { return LoadModule(host::ExecutableDirectory() + "conduit.so"); }

std::vector<IPlugIn*> LoadModuleFolder(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".so")
      paths.push_back(entry.path().string());
  }
  // Directory iteration has no set order; sorting gives each plug-in the same ID on every run over
  // the same folder.
  std::sort(paths.begin(), paths.end());
  std::vector<IPlugIn*> plugIns;
  for (const std::string& path : paths) plugIns.push_back(&LoadModule(path));
  return plugIns;
}

const std::vector<IPlugIn*>& ConduitPlugIns() {
  static const std::vector<IPlugIn*> plugIns = {&LoadConduitModule()};
  return plugIns;
}

ClassDefinitions ConduitClasses() {
  using namespace conduit;
  return {
      {kConduitClass,
       {"Conduit",
        {{kIID_IConduit, kConduitImplementation},
         {kIID_IHostServiceProvider, kConduitServiceImplementation}}}},
      {kDataRegistryClass, {"DataRegistry", {{kIID_IDataRegistry, kDataRegistryImplementation}}}},
      {kConduitOptionsClass,
       {"ConduitOptions", {{kIID_IConduitOptions, kConduitOptionsImplementation}}}},
      {kConduitAttributesClass,
       {"ConduitAttributes", {{kIID_IConduitAttributes, kConduitAttributesImplementation}}}},
  };
}

// ledger_ is declared before session_, so the counts are taken before the session makes anything.
InputSession::InputSession(const std::vector<IPlugIn*>& plugIns, const ClassDefinitions& classes) {
  for (IPlugIn* plugIn : plugIns) plugIn->RegisterImplementations(plugIn->GetPlugInID());
  for (const auto& [id, definition] : classes)
    session_.GetObjectModel().DefineClass(id, definition);
}

InputSession::~InputSession() {
  // Members are destroyed only after this body, so the session must be ended explicitly before the
  // ledger can be compared.
  session_.End();
  ledger_.ExpectBalanced();
}

}  // namespace fuzz
