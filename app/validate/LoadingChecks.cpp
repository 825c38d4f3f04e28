// Loading: the module exports GetPlugIn alone, its plug-in object gives fixed answers, every
// implementation that its classes bind is registered and no ID is of a reserved block, no class
// binds the interface of a role it does not have (Bench::Load), every class makes objects that
// answer what they bind, whose parts keep the object model's rules and whose service provider
// lists them under their role's service (MetadataChecks, PartChecks), and Shutdown and unload
// leave no host memory and no host object.
#include "host/application/ModuleExports.h"
#include "validate/Checks.h"

namespace app::validate {
namespace {

void CheckExports(Bench& bench) {
  std::vector<std::string> exported;
  std::string error;
  if (!host::ReadModuleExports(bench.ModulePath(), exported, error)) {
    bench.Find("its exports cannot be read: " + error);
    return;
  }
  for (const std::string& name : exported) {
    if (name == "GetPlugIn") continue;
    bench.Find(
        "it exports " + name +
        " beside GetPlugIn: a module exports GetPlugIn alone (conduit_add_plugin does this)");
  }
}

void CheckFixedAnswers(Bench& bench) {
  IPlugIn* plugIn = bench.PlugIn();
  struct Question {
    const char* name;
    bool16 (IPlugIn::*ask)();
  };
  for (const Question& question :
       {Question{"CanUnload", &IPlugIn::CanUnload},
        Question{"HasUserInterface", &IPlugIn::HasUserInterface},
        Question{"IsPlatformSupported", &IPlugIn::IsPlatformSupported}}) {
    bool16 first = kFalse, again = kFalse;
    if (bench.Call(std::string(question.name) + ", twice", [&] {
          first = (plugIn->*question.ask)();
          again = (plugIn->*question.ask)();
        }) != Thrown::kNothing) {
      continue;
    }
    if (!first != !again) {
      bench.Find(std::string("its plug-in object's ") + question.name + " answered " +
                 (first ? "true" : "false") + " and then " + (again ? "true" : "false") +
                 ": the answer is fixed");
    }
    if (question.ask == &IPlugIn::IsPlatformSupported && !first) {
      bench.Find("its plug-in object's IsPlatformSupported answered false on this platform");
    }
  }
  PlugInID id = 0;
  bench.Call("GetPlugInID", [&] { id = plugIn->GetPlugInID(); });
  if (id != 2) {
    bench.Find("its plug-in object's GetPlugInID answered " + std::to_string(id) +
               ", not the 2 that SetPlugInID stored");
  }
}

void CheckClasses(Bench& bench) {
  for (const ClassMetadata& type : bench.Metadata().classes) {
    const LedgerMark mark;
    {
      auto object = bench.Make(type.id);
      if (!object) {
        bench.Find("an object of " + DescribeClass(type) + " cannot be made");
        continue;
      }
      for (const host::InterfaceBinding& binding : type.definition.interfaces) {
        auto part =
            host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(binding.interface));
        if (!part) {
          bench.Find("an object of " + DescribeClass(type) + " does not answer " +
                     HexID(binding.interface));
        }
      }
    }
    if (const std::string left = mark.Left(); !left.empty()) {
      bench.Find("an object of " + DescribeClass(type) + ", made and released, left " + left);
    }
  }
}

}  // namespace

void CheckLoading(Bench& bench) {
  CheckExports(bench);
  CheckFixedAnswers(bench);
  CheckClasses(bench);
  CheckServiceParts(bench);
  CheckPartRules(bench);
}

void CheckUnloading(Bench& bench, const LedgerMark& beforeLoading) {
  bench.Report().Step("Shutdown and unload");
  bench.Unload();
  if (const std::string left = beforeLoading.Left(); !left.empty()) {
    bench.Find("Shutdown and unload left " + left);
  }
}

}  // namespace app::validate
