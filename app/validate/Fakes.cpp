/*
 * Builds host objects whose parts either play a provider or a supplier as a behaviour struct says,
 * or pass calls on to a given provider while noting its priorities. The functions that make them
 * go through Listed, which creates an empty host object, adds the part and then a second part that
 * answers for the service. The parts count no references themselves: they hand that to the host
 * object, which owns and destroys them.
 */
#include "validate/Fakes.h"

#include <vector>

#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Forwarding.h"
#include "host/ErrorUtils.h"
#include "host/FixedServiceProvider.h"
#include "host/Session.h"

namespace app::validate {
namespace {

// A part of a host object of the validator's own, on the C++ heap rather than the host's, so
// that it never takes part in a memory check.
template <class Interface>
class Part : public Interface {
 public:
  // The owner is a plain pointer: a counted reference from a part to its own object would be a
  // cycle that keeps both alive.
  explicit Part(IHostUnknown* owner) : owner_(owner) {}
  virtual ~Part() = default;

  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    // IHostUnknown is answered with the owner itself, so that each part gives the same pointer for
    // identity. The caller gets a reference of its own to release.
    if (iid != kIID_IHostUnknown) return owner_->QueryInterface(iid);
    owner_->AddRef();
    return owner_;
  }
  void AddRef() const override { owner_->AddRef(); }
  void Release() const override { owner_->Release(); }

 private:
  // The host object destroys its parts before itself.
  IHostUnknown* const owner_;
};

template <class T>
void DestroyPart(IHostUnknown* part) {
  // The cast undoes the conversion made when the part was added, and adjusts the pointer for a
  // class with several bases such as Watched, so T must be the type the part was created as.
  delete static_cast<T*>(part);
}

IHostUnknown* MakeResult() {
  auto model =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  // Null when the session offers no object model, so a fake can give no result even with `gives`
  // set.
  return model ? model->CreateObject(conduit::kConduitAttributesClass) : nullptr;
}

OptionMap OneOption(const char* name, const char* value) {
  OptionMap options;
  options.emplace(name, value);
  return options;
}

class Provider final : public Part<IConduitProvider> {
 public:
  Provider(IHostUnknown* owner, FakeProvider behaviour) : Part(owner), behaviour_(behaviour) {}

  int32 GetPriority() override { return behaviour_.priority; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
    // The code does not replace the answer: with errorCode 7 and hasDefaults set, the call sets 7
    // and still returns its option.
    if (behaviour_.errorCode) {
      ErrorUtils::SetGlobalErrorCode(behaviour_.errorCode, nullptr, nullptr, nullptr);
    }
    return behaviour_.hasDefaults ? OneOption("fake", "default") : OptionMap();
  }
  HostString GetName() override { return HostString(behaviour_.name.c_str()); }
  IHostUnknown* Handle(IHostUnknown*, IHostStream*, OptionMap&) override { return Work(); }
  int32 GetVersion() override { return 1; }
  IHostUnknown* Resolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return Work(); }
  void Reset() override {}
  bool16 CanHandle(IHostUnknown*, IHostStream*) override { return behaviour_.accepts; }
  bool16 CanResolve(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return behaviour_.claims;
  }
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap&) override { return Work(); }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return Work();
  }

 private:
  // Shared by Handle, Resolve, Process and ProcessWithoutOptions. The source is never read, so its
  // position stays where the caller left it.
  IHostUnknown* Work() { return behaviour_.gives ? MakeResult() : nullptr; }
  FakeProvider behaviour_;
};

class Supplier final : public Part<IOptionSupplier> {
 public:
  Supplier(IHostUnknown* owner, FakeSupplier behaviour) : Part(owner), behaviour_(behaviour) {}

  bool16 AppliesTo(IConduitProvider* provider) override {
    // The wildcard is tested first, so with "*" the provider is not called at all; otherwise its
    // GetName runs on every question.
    return behaviour_.appliesTo == "*" ||
           provider->GetName() == HostString(behaviour_.appliesTo.c_str());
  }
  OptionMap SupplyOptions(OptionMap&, IConduitProvider*) override {
    return behaviour_.empty ? OptionMap() : OneOption("fake", "supplied");
  }

 private:
  FakeSupplier behaviour_;
};

// Forwards every call to the plug-in's provider; remembers its priorities.
class Watched final : public conduit::ForwardingProvider<Part<IConduitProvider>>,
                      public PriorityWatch {
 public:
  using ForwardingProvider::ForwardingProvider;

  // Compares each answer with the first: 5, 5, 7, 9 gives first 5 and other 7. With no answers, or
  // equal ones, it returns false and leaves both outputs untouched.
  bool Unstable(int32& first, int32& other) const override {
    for (const int32 priority : priorities_) {
      if (priority == priorities_.front()) continue;
      first = priorities_.front();
      other = priority;
      return true;
    }
    return false;
  }
  void Forget() override { priorities_.clear(); }

  int32 GetPriority() override {
    // The target answers before anything is recorded, so a call that throws leaves no entry.
    const int32 priority = ForwardingProvider::GetPriority();
    priorities_.push_back(priority);
    return priority;
  }

 private:
  std::vector<int32> priorities_;
};

template <class T, class... Arguments>
host::InterfacePtr<host::HostObject> Listed(const char* name, InterfaceID iid, ServiceID service,
                                            T** made, Arguments&&... arguments) {
  // The object comes first because the part needs its owner at construction. Once added, the part
  // belongs to the object, and `made` merely lends its address.
  auto object = host::HostObject::CreateEmpty(name);
  auto* part = new T(object.get(), std::forward<Arguments>(arguments)...);
  object->AddPart(part, &DestroyPart<T>, {iid});
  object->AddPart(new FixedServiceProvider(object.get(), service),
                  &DestroyPart<FixedServiceProvider>, {kIID_IHostServiceProvider});
  if (made) *made = part;
  return object;
}

}  // namespace

host::InterfacePtr<host::HostObject> MakeFake(const FakeProvider& behaviour) {
  return Listed<Provider>("fake provider", conduit::kIID_IConduitProvider,
                          conduit::kConduitProviderService, nullptr, behaviour);
}

host::InterfacePtr<host::HostObject> MakeFake(const FakeSupplier& behaviour) {
  return Listed<Supplier>("fake supplier", conduit::kIID_IOptionSupplier,
                          conduit::kOptionSupplierService, nullptr, behaviour);
}

// Duplicates stay: an extra "csv" is listed a second time, after the six fixed names.
std::vector<std::string> ProviderNames(const std::vector<std::string>& extra) {
  std::vector<std::string> names = {"csv", "xml", "text", "json", "", "fake"};
  names.insert(names.end(), extra.begin(), extra.end());
  return names;
}

// The watch is the part inside the returned object: it is valid only while that object lives, and
// the caller must not delete it. `watch` must not be null, as it is written unchecked.
host::InterfacePtr<host::HostObject> MakeWatchedProvider(
    host::InterfacePtr<IConduitProvider> target, PriorityWatch** watch) {
  Watched* made = nullptr;
  auto object = Listed<Watched>("watched provider", conduit::kIID_IConduitProvider,
                                conduit::kConduitProviderService, &made, std::move(target));
  *watch = made;
  return object;
}

}  // namespace app::validate
