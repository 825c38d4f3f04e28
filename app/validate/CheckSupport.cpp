/*
 * Holds what the class checks share: the table that orders them, the making of the objects they
 * examine, and the bookkeeping of results and references. A check typically makes a subject, calls
 * it through Bench::Call, hands each result to HeldResults, and finishes with Done, which releases
 * the provider before it judges the results. OfferAsTheBroker is the usual series of such calls on
 * one source. Where an object that the validator itself holds has been destroyed, the code ends
 * the child, because later steps would use freed memory.
 */
#include "conduit/Ids.h"
#include "host/application/Ledger.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"
#include "validate/LiveObjects.h"

namespace app::validate {

// A row gives the name, the lowest level, whether it is for providers and for suppliers, and the
// function: "results" runs from level 3, for providers but not for suppliers.
const std::vector<ClassCheck>& ClassChecks() {
  // The side effects first: they watch the plug-in's first calls, a thread's start among them.
  static const std::vector<ClassCheck> checks = {
      {"effects", 3, true, true, &CheckEffects},  {"references", 2, true, true, &CheckReferences},
      {"results", 3, true, false, &CheckResults}, {"ranking", 4, true, false, &CheckRanking},
      {"options", 4, true, true, &CheckOptions},  {"sources", 5, true, false, &CheckSources},
      {"heap", 5, true, true, &CheckHeap},        {"memory", 5, true, true, &CheckMemory},
      {"random", 8, true, true, &CheckRandomRun}, {"mutations", 8, true, false, &CheckMutations},
  };
  return checks;
}

namespace {

template <class Interface>
Subject<Interface> MakeSubject(Bench& bench, const ClassMetadata& type, InterfaceID iid) {
  // Both failures leave `part` empty, and the subject's bool tests `part`, so callers need one
  // check. If only the interface is missing, `object` is still set.
  Subject<Interface> subject;
  subject.object = bench.Make(type.id);
  if (!subject.object) {
    bench.Find(
        "an object of the class cannot be made (an implementation's Create answered nil, "
        "with memory to spare)");
    return subject;
  }
  // Marked before the interface query and the checks' calls, so that Bench::Call can notice when
  // one of them destroys this object.
  LiveObjects::MarkSubject(subject.object.get());
  subject.part = host::QueryInterfaceAs<Interface>(subject.object.get(), iid);
  if (!subject.part) bench.Find("its object does not answer " + HexID(iid));
  return subject;
}

}  // namespace

Subject<IConduitProvider> MakeProvider(Bench& bench, const ClassMetadata& type) {
  return MakeSubject<IConduitProvider>(bench, type, conduit::kIID_IConduitProvider);
}

Subject<IOptionSupplier> MakeSupplier(Bench& bench, const ClassMetadata& type) {
  return MakeSubject<IOptionSupplier>(bench, type, conduit::kIID_IOptionSupplier);
}

HeldResults::~HeldResults() { Release(); }

void HeldResults::Hold(const std::string& call, IHostUnknown* result,
                       const std::vector<const void*>& known) {
  if (!result) return;
  const host::HostObject* owner = nullptr;
  const std::string fault = CheckResult(result, known, &owner);
  if (!fault.empty()) {
    // Not touched again: it may point into freed memory.
    bench_.Find(call + " " + fault);
    return;
  }
  // `owner` is nil here for one of the validator's own objects; such a result is released later
  // but not checked for its count.
  held_.push_back({call, result, owner});
  if (owner) LiveObjects::Name(owner, "the result of " + call);
}

void HeldResults::ReleaseSubject(host::InterfacePtr<host::HostObject> object) {
  // Must come first: the steps below read the object's count and release it, which a destroyed
  // object does not allow. Detach drops the pointer without a release.
  if (object && !host::Ledger::IsLiveObject(object.get())) {
    (void)object.Detach();  // gone: nothing to release
    bench_.EndWith(
        "its calls released the last reference of its own object, which the validator held: "
        "the object was destroyed, and the validation cannot go on without it");
  }
  // Done has already reset `part`, so `object` should hold the only reference. A count of 3 means
  // that the plug-in kept 2.
  if (object && object->GetRefCount() != 1) {
    const int32 kept = object->GetRefCount() - 1;
    bench_.Find("kept " + std::to_string(kept) + " reference" + (kept == 1 ? "" : "s") +
                " on its own object once its calls returned: the object can never be destroyed");
    // Without them the object lives on; the ledger reports it at the end.
  }
  // One that died before the provider was released went in a later call.
  for (Held& held : held_) {
    // Looks for results that died while the provider was still alive. It has to happen before the
    // release below, which may destroy more of them and would blur the two causes.
    if (!held.owner || LiveObjects::IsLive(held.owner)) continue;
    std::string when;
    LiveObjects::DescribeDead(held.owner, &when);
    bench_.Find(held.call + " handed out a result without a reference for the caller: it was " +
                (when.empty() ? std::string("destroyed before the provider was released") : when));
    held.result = nullptr;  // gone: nothing to release
    // With `owner` nil the second loop passes over this result, so it gets one finding, not two.
    held.owner = nullptr;
  }
  // The release is itself the test: a result that lived only through the provider's own reference
  // dies here, and the loop below sees it.
  object.Reset();
  for (Held& held : held_) {
    if (!held.owner) continue;
    if (!LiveObjects::IsLive(held.owner)) {
      bench_.Find(held.call +
                  " handed out a result without a reference for the caller: its "
                  "object was destroyed when the provider was released");
      held.result = nullptr;  // gone: nothing to release
    } else if (held.owner->GetRefCount() != 1) {
      // The one reference left should be the caller's. A count of 2 means that someone besides the
      // caller still holds the result although the provider has been released.
      bench_.Find(held.call + " handed out a result with " +
                  std::to_string(held.owner->GetRefCount()) +
                  " references: it must carry exactly one, the caller's");
    }
  }
  Release();
}

// Also runs from the destructor, for a series that ended without Done; then the results are
// released unchecked. Clearing the list keeps a second run from releasing them again.
void HeldResults::Release() {
  for (const Held& held : held_) {
    if (held.result) held.result->Release();
  }
  held_.clear();
}

void ReportChanges(Bench& bench, const std::string& call, const ReferenceWatch& watch,
                   const void* result) {
  // The changes are reported first because EndWith does not return. Changes skips the destroyed
  // objects, so none is told of twice.
  for (const std::string& change : watch.Changes(result)) bench.Find(call + " " + change);
  const std::vector<std::string> destroyed = watch.Destroyed();
  if (!destroyed.empty()) {
    bench.EndWith(call + " released the last reference of " + destroyed.front() +
                  ", which it did not own: " + destroyed.front() +
                  " was destroyed, and the validation cannot go on without it");
  }
}

std::vector<AskedProvider> AskedProviders(const Bench& bench) {
  std::vector<std::string> names;
  for (const ClassMetadata& type : bench.Metadata().classes) names.push_back(type.definition.name);
  std::vector<AskedProvider> asked;
  for (const std::string& name : ProviderNames(names)) {
    FakeProvider fake;
    fake.name = name;
    fake.accepts = true;
    fake.hasDefaults = true;
    auto object = MakeFake(fake);
    auto provider =
        host::QueryInterfaceAs<IConduitProvider>(object.get(), conduit::kIID_IConduitProvider);
    asked.push_back({"a provider named \"" + name + "\"", std::move(object), std::move(provider)});
  }
  return asked;
}

// `interface` is valid only as long as `object`, so the two must be kept together. Both are nil
// when the object cannot be made, and `interface` alone when it does not answer the query.
ResolveContext MakeResolveContext(Bench& bench) {
  ResolveContext context;
  context.object = bench.Make(conduit::kConduitAttributesClass);
  if (context.object) {
    IHostUnknown* answer = context.object->QueryInterface(conduit::kIID_ResolveContext);
    if (answer) {
      answer->Release();  // borrowed: the object holds it
      context.interface = answer;
    }
  }
  return context;
}

std::string CallName(const char* operation, const Shape& shape) {
  return std::string(operation) + "(" + shape.name + ")";
}

// Answers false only when a call threw; a provider that declines the source has done nothing wrong
// and gives true. Each step waits for the one before it to return normally.
bool OfferAsTheBroker(Bench& bench, IConduitProvider& provider, ShapedStream& source,
                      const Shape& shape, HeldResults& results) {
  bool16 accepted = kFalse;
  if (bench.Call(CallName("CanHandle", shape),
                 [&] { accepted = provider.CanHandle(nullptr, &source); }) != Thrown::kNothing) {
    return false;
  }
  if (!accepted) return true;
  OptionMap options;
  if (bench.Call(CallName("GetDefaultOptions", shape), [&] {
        options = provider.GetDefaultOptions(nullptr, &source);
      }) != Thrown::kNothing) {
    return false;
  }
  // Empty options choose ProcessWithoutOptions, and the name in the findings follows the same
  // test, so it names the function really called.
  const std::string work = CallName(options.empty() ? "ProcessWithoutOptions" : "Process", shape);
  // Stays nil when the provider answers nothing, which Hold ignores.
  IHostUnknown* result = nullptr;
  if (bench.Call(work, [&] {
        result = options.empty() ? provider.ProcessWithoutOptions(nullptr, &source, nullptr)
                                 : provider.Process(nullptr, &source, options);
      }) != Thrown::kNothing) {
    return false;
  }
  // The result may be the source itself, seen through either of its types.
  results.Hold(work, result, {&source, static_cast<const IHostStream*>(&source)});
  return true;
}

}  // namespace app::validate
