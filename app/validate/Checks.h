#pragma once

#include <string>
#include <utility>
#include <vector>

#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "discovery/PlugInMetadata.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/Ledger.h"
#include "validate/Bench.h"
#include "validate/Shapes.h"

namespace app::validate {

// The checks of a class, by family, one file each; docs/validate.md describes them.
void CheckEffects(Bench& bench, const ClassMetadata& type);
void CheckReferences(Bench& bench, const ClassMetadata& type);
void CheckResults(Bench& bench, const ClassMetadata& type);
void CheckRanking(Bench& bench, const ClassMetadata& type);
void CheckOptions(Bench& bench, const ClassMetadata& type);
void CheckSources(Bench& bench, const ClassMetadata& type);
void CheckHeap(Bench& bench, const ClassMetadata& type);
void CheckMemory(Bench& bench, const ClassMetadata& type);
void CheckRandomRun(Bench& bench, const ClassMetadata& type);
void CheckMutations(Bench& bench, const ClassMetadata& type);
// The checks of the module as a whole, before and after those of its classes.
void CheckLoading(Bench& bench);
void CheckUnloading(Bench& bench, const LedgerMark& beforeLoading);
// Of loading: each class's service provider part lists its object under its role's service;
// each part of each class answers the interface query and counts references as its object does.
void CheckServiceParts(Bench& bench);
void CheckPartRules(Bench& bench);

// What a module's metadata claims that it cannot: IDs of the Conduit module's or the host's
// blocks, and (for one class) the interface of a role that the class does not have. Each is the
// text of a finding; empty when there is none.
std::vector<std::string> ReservedIdClaims(const PlugInMetadata& metadata);
std::vector<std::string> RoleMismatches(const ClassMetadata& type);
// The finding for a registered implementation ID of a reserved block; empty for another.
std::string ReservedRegistration(ImplementationID implementation);

struct ClassCheck {
  const char* name;  // as --only takes it
  int level;         // the lowest strictness that runs it
  bool providers;
  bool suppliers;
  void (*run)(Bench&, const ClassMetadata&);
};
// In the order they run.
const std::vector<ClassCheck>& ClassChecks();
inline constexpr int kLoadingLevel = 1;

// A new object of a provider or supplier class, with the interface of its role; reported and
// empty when it cannot be made.
template <class Interface>
struct Subject {
  host::InterfacePtr<host::HostObject> object;
  host::InterfacePtr<Interface> part;
  explicit operator bool() const { return static_cast<bool>(part); }
};
Subject<IConduitProvider> MakeProvider(Bench& bench, const ClassMetadata& type);
Subject<IOptionSupplier> MakeSupplier(Bench& bench, const ClassMetadata& type);

// The results that a series of calls handed out, each with the reference the caller owns. Done
// checks them once the plug-in's object is released: each must still live, with exactly that
// one reference; then it releases them.
class HeldResults {
 public:
  explicit HeldResults(Bench& bench) : bench_(bench) {}
  ~HeldResults();
  HeldResults(const HeldResults&) = delete;
  HeldResults& operator=(const HeldResults&) = delete;

  // Checks `result` of `call` at once (see CheckResult) and holds it; `known` are the
  // validator's own objects the result may be.
  void Hold(const std::string& call, IHostUnknown* result, const std::vector<const void*>& known);
  // Releases `subject` (reporting references that it kept on its own object), then checks and
  // releases the results.
  template <class Interface>
  void Done(Subject<Interface>& subject) {
    // The part of an object that a call destroyed went with it.
    if (subject.object && !host::Ledger::IsLiveObject(subject.object.get())) {
      (void)subject.part.Detach();
    }
    subject.part.Reset();
    ReleaseSubject(std::move(subject.object));
  }

 private:
  void ReleaseSubject(host::InterfacePtr<host::HostObject> object);
  void Release();
  Bench& bench_;
  struct Held {
    std::string call;
    IHostUnknown* result;
    const host::HostObject* owner;  // nil for one of the validator's own objects
  };
  std::vector<Held> held_;
};

// A fake provider that a supplier is asked about: it takes every source and has defaults.
struct AskedProvider {
  std::string about;  // `a provider named "csv"`, for findings
  host::InterfacePtr<host::HostObject> object;
  host::InterfacePtr<IConduitProvider> provider;
};
// One for each name of ProviderNames, with the class names of the module's metadata.
std::vector<AskedProvider> AskedProviders(const Bench& bench);

// Reports each change that `watch` saw, as a finding about `call`.
void ReportChanges(Bench& bench, const std::string& call, const ReferenceWatch& watch,
                   const void* result = nullptr);

// The context object that Resolve gets, and the interface the broker asks of it.
struct ResolveContext {
  host::InterfacePtr<host::HostObject> object;
  IHostUnknown* interface = nullptr;  // borrowed from the object
};
ResolveContext MakeResolveContext(Bench& bench);

// "CanHandle(empty named \"empty.txt\")".
std::string CallName(const char* operation, const Shape& shape);

// Offers `source`, of `shape`, to `provider` as the broker does: CanHandle and, when it takes it,
// its default options and then Process (or ProcessWithoutOptions without options), whose result
// `results` holds. False when one of the calls threw.
bool OfferAsTheBroker(Bench& bench, IConduitProvider& provider, ShapedStream& source,
                      const Shape& shape, HeldResults& results);

}  // namespace app::validate
