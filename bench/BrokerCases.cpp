// The broker's three operations against their floor: a loop that makes exactly the host and
// provider calls that the broker's rules require, and nothing else, with one host allocation for
// its list. Both run on the host stand-in's session and service registry, with N providers that
// decline unless they are the one that accepts (ranked first, or ranked last).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Cases.h"
#include "Parts.h"
#include "broker/Conduit.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/Session.h"
#include "host/application/CallObserver.h"
#include "host/application/ScopedSession.h"
#include "host/application/Streams.h"

namespace conduit::bench {
namespace {

// Every call of a provider and of the host, while a side's answers are collected; nil otherwise.
std::vector<std::string>* gCalls = nullptr;

// Callers build the text before this test, so a provider call pays for its string even while
// nothing is collected; that cost falls on both sides alike.
void LogCall(std::string call) {
  if (gCalls) gCalls->push_back(std::move(call));
}

// Writes each host call as one line of text. Objects go through Describe, which puts the names
// from ObjectNames in place of addresses, so the lines of two separate worlds can be compared.
class CallRecorder final : public host::CallObserver {
 public:
  void OnHostCall(const host::HostCallEvent& event) override {
    LogCall("host " + std::to_string(static_cast<int>(event.call)) + " interface " +
            std::to_string(event.interface) + " service " + std::to_string(event.service) +
            " index " + std::to_string(event.index) + " value " + std::to_string(event.value) +
            " origin " + std::to_string(event.origin) + " object " + Describe(event.object));
  }
};

// A provider that does no work of its own, so that a run measures the broker or the floor around
// it. It logs the calls that matter to the comparison, and accepts or declines by a flag fixed at
// construction. The result is held without a reference, so whoever creates the provider must keep
// it alive.
class FakeProvider final : public test::Part<IConduitProvider> {
 public:
  FakeProvider(IHostUnknown* owner, int index, int32 priority, bool accepts, IHostUnknown* result)
      : Part(owner),
        name_("provider " + std::to_string(index) + " "),
        priority_(priority),
        accepts_(accepts),
        result_(result) {}

  int32 GetPriority() override {
    LogCall(name_ + "GetPriority");
    return priority_;
  }
  // Empty defaults end FloorGather at once, before any supplier is looked up, and send
  // FloorProcess to ProcessWithoutOptions.
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
    LogCall(name_ + "GetDefaultOptions");
    return {};
  }
  HostString GetName() override { return HostString(); }
  IHostUnknown* Handle(IHostUnknown*, IHostStream*, OptionMap&) override {
    LogCall(name_ + "Handle");
    return Result();
  }
  int32 GetVersion() override { return 1; }
  IHostUnknown* Resolve(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    LogCall(name_ + "Resolve");
    return nullptr;
  }
  void Reset() override {}
  bool16 CanHandle(IHostUnknown*, IHostStream*) override {
    LogCall(name_ + "CanHandle");
    return accepts_ ? kTrue : kFalse;
  }
  // Declining here sends FloorResolve on to CanHandle, so an accepting provider resolves through
  // Handle and its Resolve is not reached.
  bool16 CanResolve(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    LogCall(name_ + "CanResolve");
    return kFalse;
  }
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap&) override {
    LogCall(name_ + "Process");
    return Result();
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    LogCall(name_ + "ProcessWithoutOptions");
    return Result();
  }

 private:
  // Every caller releases what it gets, so each call hands out a reference of its own; without the
  // AddRef, repeated runs would use up the world's reference.
  IHostUnknown* Result() const {
    result_->AddRef();
    return result_;
  }

  std::string name_;
  int32 priority_;
  bool accepts_;
  IHostUnknown* result_;
};

// ---- The floor ------------------------------------------------------------------------------

IHostServiceRegistry* Registry() {
  return static_cast<IHostServiceRegistry*>(
      GetExecutionContextSession()->QueryInterface(kIID_IHostServiceRegistry));
}

// Looks the registry up anew on each call instead of keeping it, so every count also costs a
// QueryInterface and a Release.
int32 CountOf(ServiceID service) {
  IHostServiceRegistry* registry = Registry();
  const int32 count = registry->GetProviderCount(service);
  registry->Release();
  return count;
}

// Returns a reference that the caller must release, or null if the registry has no service at this
// index or the service lacks the interface. The service's own reference is dropped as soon as the
// interface is in hand.
IConduitProvider* ProviderAt(int32 index) {
  IHostServiceRegistry* registry = Registry();
  IConduitProvider* provider = nullptr;
  if (IHostUnknown* service = registry->GetProviderAt(kConduitProviderService, index)) {
    provider = static_cast<IConduitProvider*>(service->QueryInterface(kIID_IConduitProvider));
    service->Release();
  }
  registry->Release();
  return provider;
}

// The providers in one host block, sized from the first count.
class FloorList {
 public:
  FloorList() {
    int32 count = CountOf(kConduitProviderService);
    Grow(count);
    // The count is read again after every step, so a list that changes during the walk is followed
    // to its new end. Eight providers thus take nine counts: one before the loop and one after
    // each index.
    for (int32 index = 0; index < count; ++index, count = CountOf(kConduitProviderService)) {
      if (IConduitProvider* provider = ProviderAt(index)) {
        // Reached only if the registry grew after the first count; otherwise the block allocated
        // above is large enough.
        if (size_ == capacity_) Grow(2 * capacity_);
        items_[size_++] = provider;
      }
    }
    // Highest priority first. The comparison asks the providers themselves, so each one makes two
    // GetPriority calls, and both appear in the log. std::sort leaves the order of equal
    // priorities open, which is why ProviderWorld gives out distinct ones.
    std::sort(items_, items_ + size_, [](IConduitProvider* a, IConduitProvider* b) {
      return a->GetPriority() > b->GetPriority();
    });
  }
  ~FloorList() {
    for (int32 i = 0; i < size_; ++i) items_[i]->Release();
    host::HostDelete(items_, static_cast<std::size_t>(capacity_) * sizeof(IConduitProvider*));
  }
  // The list owns one reference per provider and the block itself; a copy would release both
  // twice.
  FloorList(const FloorList&) = delete;
  FloorList& operator=(const FloorList&) = delete;

  IConduitProvider** begin() const { return items_; }
  IConduitProvider** end() const { return items_ + size_; }

 private:
  void Grow(int32 capacity) {
    // Also covers an empty registry: Grow(0) returns here and no block is allocated.
    if (capacity <= capacity_) return;
    auto* items = static_cast<IConduitProvider**>(
        host::HostNew(static_cast<std::size_t>(capacity) * sizeof(IConduitProvider*)));
    std::copy(items_, items_ + size_, items);
    // The old block is given back with its old size, so capacity_ may change only after this line.
    host::HostDelete(items_, static_cast<std::size_t>(capacity_) * sizeof(IConduitProvider*));
    items_ = items;
    capacity_ = capacity;
  }

  IConduitProvider** items_ = nullptr;
  int32 size_ = 0;
  int32 capacity_ = 0;
};

// A provider may have read from the source while deciding, so the next one must find it at the
// start again.
void Rewind(IHostStream* source) { source->SetPosition(0, kStreamFromStart); }
void Clear() {
  // The error code is written only if one is set, which spares a call in the usual case.
  if (ErrorUtils::GetGlobalErrorCode() != 0)
    ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
}
// Checked after options are gathered: code 2 ends the whole operation with a null result, while
// any other code lets it go on.
bool Stopped() { return ErrorUtils::GetGlobalErrorCode() == 2; }

// Starts from the provider's defaults and lets the first supplier that applies replace them; later
// suppliers are not asked. With skipSuppliers set, or with empty defaults, the defaults are
// returned as they are and the registry is not touched.
OptionMap FloorGather(IConduitProvider* provider, IHostUnknown* context, IHostStream* source,
                      bool16 skipSuppliers) {
  OptionMap options = provider->GetDefaultOptions(context, source);
  if (skipSuppliers || options.empty()) return options;
  IHostServiceRegistry* registry = Registry();
  const int32 count = registry->GetProviderCount(kOptionSupplierService);
  for (int32 index = 0; index < count; ++index) {
    IHostUnknown* service = registry->GetProviderAt(kOptionSupplierService, index);
    auto* supplier =
        service ? static_cast<IOptionSupplier*>(service->QueryInterface(kIID_IOptionSupplier))
                : nullptr;
    // The answer is kept in a variable so that supplier and service are both released before the
    // loop is left.
    const bool applies = supplier && supplier->AppliesTo(provider);
    if (applies) options = supplier->SupplyOptions(options, provider);
    if (supplier) supplier->Release();
    if (service) service->Release();
    if (applies) break;
  }
  registry->Release();
  return options;
}

// The first provider that accepts decides the outcome: its result is returned even if null, and no
// later one is tried. Options that the caller has filled are used as they are; empty ones are
// filled in place. The list releases its providers on every way out.
IHostUnknown* FloorHandle(IHostStream* source, OptionMap& options, bool16 skipSuppliers) {
  const FloorList providers;
  for (IConduitProvider* provider : providers) {
    if (!provider->CanHandle(nullptr, source)) {
      // The error is cleared before the rewind here, and after it in FloorProcess. The log keeps
      // calls in order and the sides of a group are meant to make the same calls, so the order
      // counts.
      Clear();
      Rewind(source);
      continue;
    }
    if (options.empty()) {
      options = FloorGather(provider, nullptr, source, skipSuppliers);
      if (Stopped()) return nullptr;
    }
    return provider->Handle(nullptr, source, options);
  }
  return nullptr;
}

IHostUnknown* FloorProcess(IHostStream* source, OptionMap& options, bool16 skipSuppliers) {
  const FloorList providers;
  for (IConduitProvider* provider : providers) {
    if (!provider->CanHandle(nullptr, source)) {
      Rewind(source);
      Clear();
      continue;
    }
    if (options.empty()) {
      options = FloorGather(provider, nullptr, source, skipSuppliers);
      if (Stopped()) return nullptr;
    }
    // Options can still be empty after gathering. FakeProvider's always are, so these benchmarks
    // take the first branch.
    return options.empty() ? provider->ProcessWithoutOptions(nullptr, source, nullptr)
                           : provider->Process(nullptr, source, options);
  }
  return nullptr;
}

// With a nil context, as the broker's callers mostly have it.
IHostUnknown* FloorResolve(IHostStream* source) {
  const FloorList providers;
  for (IConduitProvider* provider : providers) {
    if (provider->CanResolve(nullptr, source, nullptr)) {
      if (IHostUnknown* result = provider->Resolve(nullptr, source, nullptr)) return result;
    } else if (provider->CanHandle(nullptr, source)) {
      // Options are gathered afresh for each provider, so nothing carries over from one that
      // returned null.
      OptionMap options = FloorGather(provider, nullptr, source, kFalse);
      if (Stopped()) return nullptr;
      if (IHostUnknown* result = provider->Handle(nullptr, source, options)) return result;
    }
    Rewind(source);
    Clear();
  }
  // If no provider gives a result, the source itself is the answer, with a reference added so that
  // the caller can release it like any other result.
  source->AddRef();
  return source;
}

// ---- The cases ------------------------------------------------------------------------------

enum class Operation { kHandle, kResolve, kProcess };
enum class Side { kModule, kFloor };

// A current session whose registry lists `count` providers with distinct priorities in no
// order; the one ranked first, or the one ranked last, accepts every source.
class ProviderWorld {
 public:
  // Needs a count of at least one, since an extreme priority is picked from the list. 1009 is
  // prime, so up to 1009 priorities are distinct and exactly one provider accepts. Eight providers
  // get 0, 856, 703, 550, 397, 244, 91 and 947: provider 7 accepts if the first-ranked is to,
  // provider 0 if the last-ranked is.
  ProviderWorld(int count, bool firstAccepts)
      : source_(host::CreateMemoryStream("source", "the source's bytes")),
        result_(host::HostObject::CreateEmpty("result")) {
    std::vector<int32> priorities;
    for (int i = 0; i < count; ++i) priorities.push_back((i * 7919) % 1009);
    const int32 accepting = firstAccepts ? *std::max_element(priorities.begin(), priorities.end())
                                         : *std::min_element(priorities.begin(), priorities.end());
    for (int i = 0; i < count; ++i) {
      auto [object, part] = test::MakeObjectWithPart<FakeProvider>(
          "provider", {kIID_IConduitProvider}, i, priorities[i], priorities[i] == accepting,
          result_.get());
      test::AddServiceProvider(*object, kConduitProviderService);
      session_.GetServiceRegistry().AddProvider(object.get());
      ObjectNames()[object.get()] = "provider object " + std::to_string(i);
      // Object and part are both named because Describe looks up the exact address, and a call may
      // report either. The casts to IHostUnknown matter for the same reason: a base pointer can
      // differ from the pointer to the whole object.
      ObjectNames()[static_cast<IHostUnknown*>(part)] = "provider " + std::to_string(i);
      providers_.push_back(std::move(object));
    }
    ObjectNames()[&session_.Get()] = "session";
    ObjectNames()[static_cast<IHostUnknown*>(&session_.GetServiceRegistry())] = "registry";
    ObjectNames()[static_cast<IHostUnknown*>(source_.get())] = "source";
    ObjectNames()[result_.get()] = "result";
  }
  // The name table is global and keyed by address, so it is emptied before these objects go; a
  // later world may get the same addresses for other objects.
  ~ProviderWorld() {
    ObjectNames().clear();
    session_.End();
  }

  IHostStream* Source() const { return source_.get(); }
  // Every reference count that a call might leave changed.
  std::string References() const {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) of a chain of additions.
    std::string counts = "references: result ";
    counts.append(std::to_string(result_->GetRefCount()))
        .append(", session ")
        .append(std::to_string(session_.Get().GetRefCount()))
        .append(", registry ")
        .append(std::to_string(session_.GetServiceRegistry().GetRefCount()))
        .append(", providers");
    for (const auto& provider : providers_)
      counts.append(" ").append(std::to_string(provider->GetRefCount()));
    return counts.append(", live host allocations ")
        .append(std::to_string(host::Ledger::LiveAllocations()));
  }

 private:
  // Members are destroyed in reverse order, so the providers go first, then the result they point
  // to without a reference, and the session last.
  host::ScopedSession session_;
  host::InterfacePtr<IHostStream> source_;
  host::InterfacePtr<host::HostObject> result_;
  std::vector<host::InterfacePtr<host::HostObject>> providers_;
};

// Options start empty on every call, so each one gathers them anew. The caller owns the result.
IHostUnknown* Call(Side side, Operation operation, IConduit& broker, IHostStream* source) {
  OptionMap options;
  switch (operation) {
    case Operation::kHandle:
      return side == Side::kModule ? broker.Handle(source, options, kFalse)
                                   : FloorHandle(source, options, kFalse);
    case Operation::kResolve:
      return side == Side::kModule ? broker.Resolve(source, nullptr) : FloorResolve(source);
    case Operation::kProcess:
      return side == Side::kModule ? broker.Process(source, options, kFalse)
                                   : FloorProcess(source, options, kFalse);
  }
  return nullptr;
}

void Run(Meter& meter, Side side, Operation operation, int count, bool firstAccepts) {
  // Built before the observer is set and destroyed after it is removed, so setup and teardown stay
  // out of the log. The broker is declared later and so goes before the session it ran in.
  const ProviderWorld world(count, firstAccepts);
  Conduit conduit(nullptr);
  IConduit& broker = conduit;
  std::vector<std::string> calls;
  CallRecorder recorder;
  if (meter.CollectsAnswers()) {
    gCalls = &calls;
    host::SetCallObserver(&recorder);
  }
  // A cycle of one, since every call asks the same thing. The pointer is returned after its
  // release only to be named or compared; the world still holds the result and the source.
  meter.Repeat(1, [&](std::size_t) {
    IHostUnknown* result = Call(side, operation, broker, world.Source());
    if (result) result->Release();
    return static_cast<const void*>(result);
  });
  // Recorder and log are locals, so both global pointers are reset before the function ends.
  host::SetCallObserver(nullptr);
  gCalls = nullptr;
  for (auto& call : calls) meter.Note(std::move(call));
  // Taken after the last call and while the world is alive, so a reference or host block that a
  // side failed to give back shows as a different line.
  if (meter.CollectsAnswers()) meter.Note(world.References());
}

// Three operations, two rankings and four sizes make 24 groups of two cases, such as "broker
// Process, last accepting/64". The module is added first because the first side of a group is the
// one that others are set beside.
void AddBrokerCases(std::vector<Case>& cases) {
  const std::pair<Operation, const char*> operations[] = {{Operation::kProcess, "Process"},
                                                          {Operation::kHandle, "Handle"},
                                                          {Operation::kResolve, "Resolve"}};
  for (const auto& [operation, name] : operations) {
    for (const bool firstAccepts : {true, false}) {
      for (const int count : {1, 8, 64, 512}) {
        const std::string group = std::string("broker ") + name + ", " +
                                  (firstAccepts ? "first" : "last") + " accepting/" +
                                  std::to_string(count);
        for (const auto& [side, sideName] :
             {std::pair{Side::kModule, "module"}, std::pair{Side::kFloor, "floor"}}) {
          // Structured bindings cannot be captured by name in C++17, hence the copies. Everything
          // is captured by value, since the case runs long after these loops end. The final count
          // is the callgrind weight.
          cases.push_back({group, sideName,
                           [=, side = side, operation = operation](Meter& m) {
                             Run(m, side, operation, count, firstAccepts);
                           },
                           count});
        }
      }
    }
  }
}

// Its constructor adds the cases during static initialization; nothing else needs to name it.
const CaseFamily gBrokerCases(&AddBrokerCases);

}  // namespace
}  // namespace conduit::bench
