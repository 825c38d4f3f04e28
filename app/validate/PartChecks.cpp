// The object model's rules on the plug-in's own parts, asked of each part of each class: a part
// answers the interface query as its object does (nil for what the class does not bind, its
// object for IHostUnknown), with one reference for the caller, and its references are its
// object's. A host object answers for its parts, so only a call on a part itself shows a part
// that breaks them, as plug-ins and hosts make such calls on what they were handed.
#include <set>

#include "conduit/Ids.h"
#include "host/IHostServiceProvider.h"
#include "validate/Checks.h"
#include "validate/LiveObjects.h"

namespace app::validate {
namespace {

// IDs that a part is asked beside its class's: the host's and the module's interfaces, and one
// that nothing binds.
constexpr InterfaceID kOtherInterfaces[] = {
    conduit::kIID_IConduit,
    conduit::kIID_IConduitProvider,
    conduit::kIID_IDataRegistry,
    conduit::kIID_IConduitOptions,
    conduit::kIID_IConduitAttributes,
    conduit::kIID_IOptionSupplier,
    kIID_IHostServiceProvider,
    kIID_IHostStream,
    kIID_IHostObjectModel,
    kIID_IHostServiceRegistry,
    0x7F0FF,
};

class PartQuestions {
 public:
  PartQuestions(Bench& bench, const ClassMetadata& type, host::HostObject& object)
      : bench_(bench), type_(type), object_(object) {}

  // Asks the part that answers `boundAs` for `iid`, and reports what breaks a rule; an answer
  // for what its class does not bind is kept for Unbound.
  void Ask(IHostUnknown& part, InterfaceID boundAs, InterfaceID iid, bool bound) {
    const std::string name = Name(boundAs);
    const std::string query = "QueryInterface(" + HexID(iid) + ")";
    // What the object itself answers, with the reference that answer carried given back.
    IHostUnknown* expected = nullptr;
    if (iid == kIID_IHostUnknown) {
      expected = &object_;
    } else if (bound) {
      expected = object_.QueryInterface(iid);
      if (expected) expected->Release();
    }
    const int32 before = object_.GetRefCount();
    IHostUnknown* answer = nullptr;
    if (bench_.Call(name + ": " + query, [&] { answer = part.QueryInterface(iid); }) !=
        Thrown::kNothing) {
      return;
    }
    const int32 added = object_.GetRefCount() - before;
    if (answer && !bound && iid != kIID_IHostUnknown) {
      unbound_ += (unbound_.empty() ? "" : ", ") + HexID(iid);
    } else if (!answer && expected) {
      bench_.Find(name + " answers nil for " + query + ", which its object answers");
    } else if (answer != expected) {
      bench_.Find(name + " answers " + query + " with another pointer than its object's" +
                  (iid == kIID_IHostUnknown ? ": IHostUnknown is the object itself, the one "
                                              "identity of all its parts"
                                            : " answer"));
    }
    if (answer && added == 0) {
      bench_.Find(name + " answers " + query +
                  " without adding a reference to its object: the caller's Release would destroy "
                  "an object that others hold");
    } else if (answer && added != 1) {
      bench_.Find(name + " answers " + query + " with " + std::to_string(added) +
                  " references added to its object: an answer carries one, the caller's");
    }
    // Give back what the answer added, through the object, which the host counts.
    for (int32 i = 0; i < added && LiveObjects::IsLive(&object_); ++i) object_.Release();
  }

  // Reports the interfaces that the part answered and its class does not bind, all in one.
  void Unbound(InterfaceID boundAs) {
    if (unbound_.empty()) return;
    bench_.Find(Name(boundAs) + " answers QueryInterface for " + unbound_ +
                ", which its class does not bind: a part answers what its object answers "
                "(forward the query to the object), and nil for the rest");
    unbound_.clear();
  }

  void CountsAsItsObject(IHostUnknown& part, InterfaceID boundAs) {
    const int32 before = object_.GetRefCount();
    int32 added = 0, after = 0;
    if (bench_.Call(Name(boundAs) + ": AddRef and Release", [&] {
          part.AddRef();
          added = object_.GetRefCount();
          part.Release();
          after = object_.GetRefCount();
        }) != Thrown::kNothing) {
      return;
    }
    if (added != before + 1 || after != before) {
      bench_.Find(Name(boundAs) + "'s AddRef and Release leave its object's count at " +
                  std::to_string(added) + " and " + std::to_string(after) + " (from " +
                  std::to_string(before) +
                  "): a part counts no references of its own, its object's count is all its "
                  "parts'");
    }
  }

 private:
  std::string Name(InterfaceID boundAs) const {
    return "the part of " + DescribeClass(type_) + " for " + HexID(boundAs);
  }

  Bench& bench_;
  const ClassMetadata& type_;
  host::HostObject& object_;
  std::string unbound_;
};

}  // namespace

void CheckPartRules(Bench& bench) {
  for (const ClassMetadata& type : bench.Metadata().classes) {
    if (!bench.Usable(type)) continue;
    auto object = bench.Make(type.id);
    if (!object) continue;  // the objects check says so
    std::set<InterfaceID> bound;
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      bound.insert(binding.interface);
    }
    std::vector<InterfaceID> asked(bound.begin(), bound.end());
    asked.push_back(kIID_IHostUnknown);
    for (const InterfaceID other : kOtherInterfaces) {
      if (!bound.count(other)) asked.push_back(other);
    }
    PartQuestions questions(bench, type, *object);
    std::set<const IHostUnknown*> seen;
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      // Borrowed: the object holds its parts while it lives.
      auto held =
          host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(binding.interface));
      IHostUnknown* part = held.get();
      if (!part || !seen.insert(part).second) continue;
      held.Reset();
      for (const InterfaceID iid : asked) {
        questions.Ask(*part, binding.interface, iid, bound.count(iid) != 0);
      }
      questions.Unbound(binding.interface);
      questions.CountsAsItsObject(*part, binding.interface);
    }
  }
}

}  // namespace app::validate
