// The module's broker against BrokerModel. Each input makes a scenario: scripted providers,
// option suppliers, a source and a context, an operation with the caller's options, and a fault
// to inject. Every call of a provider, a supplier or the source is logged and the log, the
// answer, the caller's options and the global error code are compared with the model's. A throw
// at a chosen logged call must leave the log where the model stops; a failing host call or
// allocation must reach the caller. Whatever happens, every reference the broker took is back.
#include <fuzzer/FuzzedDataProvider.h>

#include <new>
#include <string>
#include <vector>

#include "BrokerModel.h"
#include "Check.h"
#include "HostFixture.h"
#include "Parts.h"
#include "Scenario.h"
#include "conduit/IConduit.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/CallObserver.h"
#include "host/application/Ledger.h"

namespace {

using namespace fuzz::broker;
using conduit::test::Part;

struct InjectedFault {};      // thrown by a scripted call
struct InjectedHostFault {};  // thrown by the call observer, standing for a failing host call

// ToOptions and ToOptionMap carry options between the host's strings and the model's, so that log
// text and the final comparison both work on the model's form.
Options ToOptions(const OptionMap& map) {
  Options options;
  for (const auto& [name, value] : map) options[name.ToUTF8()] = value.ToUTF8();
  return options;
}

OptionMap ToOptionMap(const Options& options) {
  OptionMap map;
  // c_str() hands over text only up to its first zero character, so a name or value comes back
  // whole from a round trip only if it holds none.
  for (const auto& [name, value] : options) map.emplace(name.c_str(), value.c_str());
  return map;
}

// The scripted objects hold a reference to the run and the run holds pointers to them, so the
// class is declared here and their logging methods are defined below it.
class BrokerRun;

// index_ picks both the script and the name used in the log. Logged methods go through
// BrokerRun::Called before they build an answer, so a scripted throw leaves before any new result
// reference is taken.
class ScriptedProvider final : public Part<IConduitProvider> {
 public:
  ScriptedProvider(IHostUnknown* owner, BrokerRun& run, int index)
      : Part(owner), run_(run), index_(index) {}

  // Not logged, so how often and in what order the broker asks for priorities does not enter the
  // comparison. Only the resulting order of the other calls does.
  int32 GetPriority() override;
  OptionMap GetDefaultOptions(IHostUnknown* context, IHostStream* source) override;
  // GetName, GetVersion and Reset log themselves as kNeverCalled, a call the model never makes, so
  // using any of them makes the two logs differ.
  HostString GetName() override;
  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override;
  int32 GetVersion() override;
  IHostUnknown* Resolve(IHostUnknown* context, IHostStream* source,
                        IHostUnknown* resolveContext) override;
  void Reset() override;
  bool16 CanHandle(IHostUnknown* context, IHostStream* source) override;
  bool16 CanResolve(IHostUnknown* context, IHostStream* source,
                    IHostUnknown* resolveContext) override;
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) override;
  IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                      IHostUnknown* reserved) override;

 private:
  BrokerRun& run_;
  int index_;
};

// index_ is also the supplier's place in the order of registration. The model asks suppliers by
// rising index and stops at the first that applies, so that order decides whose options are used.
class ScriptedSupplier final : public Part<IOptionSupplier> {
 public:
  ScriptedSupplier(IHostUnknown* owner, BrokerRun& run, int index)
      : Part(owner), run_(run), index_(index) {}
  bool16 AppliesTo(IConduitProvider* provider) override;
  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) override;

 private:
  BrokerRun& run_;
  int index_;
};

// Only SetPosition is logged. The other methods answer as an empty source at position zero and
// leave no trace in the log.
class ScriptedStream final : public Part<IHostStream> {
 public:
  ScriptedStream(IHostUnknown* owner, BrokerRun& run) : Part(owner), run_(run) {}
  int32 Read(void*, int32) override { return 0; }
  bool16 SetPosition(int32 offset, int32 origin) override;
  int32 GetPosition() const override { return 0; }
  int32 GetLength() const override { return 0; }
  HostString GetName() const override { return "source"; }

 private:
  BrokerRun& run_;
};

// Throws at the chosen call of the host.
class FailingHost final : public host::CallObserver {
 public:
  explicit FailingHost(int failAt) : failAt_(failAt) {}
  void OnHostCall(const host::HostCallEvent&) override {
    // The count starts at one: with failAt_ 3 two calls pass, the third throws, and later ones
    // pass again because the test is for equality. A failAt_ of 0 never matches.
    if (++calls_ == failAt_) throw InjectedHostFault{};
  }

 private:
  int failAt_;
  int calls_ = 0;
};

class BrokerRun {
 public:
  explicit BrokerRun(Scenario scenario) : scenario_(std::move(scenario)) {}

  const Scenario& Script() const { return scenario_; }

  // Logs a call and does what the script says: throw, or set the error code.
  void Called(const std::string& who, Call call, std::string arguments, IHostStream* source,
              const ErrorEffect* effects) {
    // The model never writes this mark, so a provider that is handed some other stream makes the
    // logs differ. Calls that have no source argument pass nil and add nothing.
    if (source && source != stream_) arguments += " source=?";
    // Logged before the throw and before the script's effect, so the throwing call is still in the
    // log and the error code shown is the one the broker left when it made the call.
    log_.push_back(Event(who, NameOf(call), arguments, ErrorUtils::GetGlobalErrorCode()));
    // calls_ advances only for this kind of fault, because && stops at the first false operand.
    // ModelRun::Called must count the same way, or the two would stop at different calls.
    if (scenario_.fault == Fault::kThrowAtCall && ++calls_ == scenario_.faultAt)
      throw InjectedFault{};
    // The test asks whether an effect is present, not whether its value is non-zero, so a scripted
    // effect of 0 does reset the code.
    if (effects && effects[static_cast<int>(call)])
      ErrorUtils::SetGlobalErrorCode(*effects[static_cast<int>(call)], nullptr, nullptr, nullptr);
  }

  // "I" stands for the exact interface pointer of the context's part. If the context does not
  // answer, contextInterface_ stays nil and any pointer other than nil is logged as "?".
  std::string NameContext(const IHostUnknown* context) const {
    return !context ? "nil" : context == contextInterface_ ? "I" : "?";
  }
  // The resolve context is compared with the object itself, not with its part, since Operate
  // passes the object.
  std::string NameResolveContext(const IHostUnknown* context) const {
    return !context ? "nil" : context == contextObject_.get() ? "C" : "?";
  }
  std::string NameProvider(const IConduitProvider* provider) const {
    for (std::size_t p = 0; p < providers_.size(); ++p) {
      // Entries are nil for services without a provider. Testing the entry first keeps a nil
      // argument from matching one of them, so it comes out as "P?".
      if (providers_[p] && providers_[p] == provider) return ProviderName(static_cast<int>(p));
    }
    return "P?";
  }
  // The provider's own result, with a reference for the caller, or nil.
  IHostUnknown* Gives(bool gives, int p) const {
    // QueryInterface adds the reference that the broker must pass on or give back. Run later
    // expects the very pointer of results_[p].
    return gives ? results_[p]->QueryInterface(kIID_IHostUnknown) : nullptr;
  }

  void Run(host::HostSession& session, IConduit& broker);

 private:
  void MakeObjects(host::HostSession& session);
  IHostUnknown* Operate(IConduit& broker, OptionMap& options);
  std::vector<int32> References() const;

  Scenario scenario_;
  std::vector<std::string> log_;
  int calls_ = 0;
  std::vector<host::InterfacePtr<host::HostObject>> objects_;  // every object of the scenario
  std::vector<ScriptedProvider*> providers_;                   // nil for a service that is none
  // One for each scripted provider service, even one without the interface, so that a provider's
  // index is valid here too.
  std::vector<host::InterfacePtr<host::HostObject>> results_;
  // Not counted: the object that owns the stream is kept alive by objects_.
  ScriptedStream* stream_ = nullptr;
  host::InterfacePtr<host::HostObject> contextObject_;
  // Set only if the context answers; contextObject_ keeps its owner alive.
  const IHostUnknown* contextInterface_ = nullptr;
};

int32 ScriptedProvider::GetPriority() { return run_.Script().providers[index_].priority; }

OptionMap ScriptedProvider::GetDefaultOptions(IHostUnknown* context, IHostStream* source) {
  const ProviderScript& script = run_.Script().providers[index_];
  run_.Called(ProviderName(index_), Call::kGetDefaultOptions, "ctx=" + run_.NameContext(context),
              source, script.effects);
  return ToOptionMap(script.defaults);
}

HostString ScriptedProvider::GetName() {
  run_.Called(ProviderName(index_), Call::kNeverCalled, "GetName", nullptr, nullptr);
  return "scripted";
}

IHostUnknown* ScriptedProvider::Handle(IHostUnknown* context, IHostStream* source,
                                       OptionMap& options) {
  const ProviderScript& script = run_.Script().providers[index_];
  // The options are turned into text at the time of the call, so whatever the broker does to the
  // map afterwards cannot change the log.
  run_.Called(ProviderName(index_), Call::kHandle,
              "ctx=" + run_.NameContext(context) + " opts=" + Describe(ToOptions(options)), source,
              script.effects);
  return run_.Gives(script.handleGives, index_);
}

int32 ScriptedProvider::GetVersion() {
  run_.Called(ProviderName(index_), Call::kNeverCalled, "GetVersion", nullptr, nullptr);
  return 1;
}

IHostUnknown* ScriptedProvider::Resolve(IHostUnknown* context, IHostStream* source,
                                        IHostUnknown* resolveContext) {
  const ProviderScript& script = run_.Script().providers[index_];
  run_.Called(ProviderName(index_), Call::kResolve,
              "ctx=" + run_.NameContext(context) + " rc=" + run_.NameResolveContext(resolveContext),
              source, script.effects);
  return run_.Gives(script.resolveGives, index_);
}

void ScriptedProvider::Reset() {
  run_.Called(ProviderName(index_), Call::kNeverCalled, "Reset", nullptr, nullptr);
}

bool16 ScriptedProvider::CanHandle(IHostUnknown* context, IHostStream* source) {
  const ProviderScript& script = run_.Script().providers[index_];
  run_.Called(ProviderName(index_), Call::kCanHandle, "ctx=" + run_.NameContext(context), source,
              script.effects);
  return script.canHandle ? kTrue : kFalse;
}

bool16 ScriptedProvider::CanResolve(IHostUnknown* context, IHostStream* source,
                                    IHostUnknown* resolveContext) {
  const ProviderScript& script = run_.Script().providers[index_];
  run_.Called(ProviderName(index_), Call::kCanResolve,
              "ctx=" + run_.NameContext(context) + " rc=" + run_.NameResolveContext(resolveContext),
              source, script.effects);
  return script.canResolve ? kTrue : kFalse;
}

IHostUnknown* ScriptedProvider::Process(IHostUnknown* context, IHostStream* source,
                                        OptionMap& options) {
  const ProviderScript& script = run_.Script().providers[index_];
  run_.Called(ProviderName(index_), Call::kProcess,
              "ctx=" + run_.NameContext(context) + " opts=" + Describe(ToOptions(options)), source,
              script.effects);
  return run_.Gives(script.processGives, index_);
}

IHostUnknown* ScriptedProvider::ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                                      IHostUnknown* reserved) {
  const ProviderScript& script = run_.Script().providers[index_];
  // The model expects reserved to be nil, so any other pointer is logged as "?" and fails the
  // comparison.
  run_.Called(ProviderName(index_), Call::kProcessWithoutOptions,
              "ctx=" + run_.NameContext(context) + " reserved=" + (reserved ? "?" : "nil"), source,
              script.effects);
  return run_.Gives(script.processGives, index_);
}

bool16 ScriptedSupplier::AppliesTo(IConduitProvider* provider) {
  const SupplierScript& script = run_.Script().suppliers[index_];
  const std::string name = run_.NameProvider(provider);
  run_.Called(SupplierName(index_), Call::kAppliesTo, name, nullptr, script.effects);
  // The answer is looked up by the logged name. With appliesTo {false, true}, a call for P1 skips
  // entry 0 and returns kTrue from entry 1, while "P?" matches no entry and gets kFalse.
  for (std::size_t p = 0; p < script.appliesTo.size(); ++p) {
    if (name == ProviderName(static_cast<int>(p))) return script.appliesTo[p] ? kTrue : kFalse;
  }
  return kFalse;
}

OptionMap ScriptedSupplier::SupplyOptions(OptionMap& defaults, IConduitProvider* provider) {
  const SupplierScript& script = run_.Script().suppliers[index_];
  // The defaults are logged as received, which shows whether the broker passed the provider's own
  // options unchanged.
  run_.Called(SupplierName(index_), Call::kSupplyOptions,
              "defaults=" + Describe(ToOptions(defaults)) + " " + run_.NameProvider(provider),
              nullptr, script.effects);
  return ToOptionMap(script.supplied);
}

bool16 ScriptedStream::SetPosition(int32 offset, int32 origin) {
  // The model writes "0,1" here, so another offset or origin makes the logs differ. The rewind
  // effect is applied after this call, so a throw at it leaves the error code alone.
  run_.Called(kSourceName, Call::kRewind, std::to_string(offset) + "," + std::to_string(origin),
              nullptr, nullptr);
  if (run_.Script().rewindEffect)
    ErrorUtils::SetGlobalErrorCode(*run_.Script().rewindEffect, nullptr, nullptr, nullptr);
  return kTrue;
}

// Objects are registered in index order and get a reference to this run, so the run must stay at
// its address while they can still be called.
void BrokerRun::MakeObjects(host::HostSession& session) {
  host::ServiceRegistry& registry = session.GetServiceRegistry();
  for (int p = 0; p < static_cast<int>(scenario_.providers.size()); ++p) {
    host::InterfacePtr<host::HostObject> object;
    ScriptedProvider* provider = nullptr;
    // A service that lacks the interface is registered all the same. It checks that the broker
    // passes over it, and it leaves provider nil so that later indices still line up.
    if (scenario_.providers[p].answersInterface) {
      std::tie(object, provider) = conduit::test::MakeObjectWithPart<ScriptedProvider>(
          "provider", {conduit::kIID_IConduitProvider}, *this, p);
    } else {
      object = host::HostObject::CreateEmpty("service without a provider");
    }
    conduit::test::AddServiceProvider(*object, conduit::kConduitProviderService);
    registry.AddProvider(object.get());
    providers_.push_back(provider);
    objects_.push_back(std::move(object));
    results_.push_back(host::HostObject::CreateEmpty("result"));
  }
  for (int s = 0; s < static_cast<int>(scenario_.suppliers.size()); ++s) {
    host::InterfacePtr<host::HostObject> object;
    if (scenario_.suppliers[s].answersInterface) {
      object = conduit::test::MakeObjectWithPart<ScriptedSupplier>(
                   "supplier", {conduit::kIID_IOptionSupplier}, *this, s)
                   .first;
    } else {
      object = host::HostObject::CreateEmpty("service without a supplier");
    }
    conduit::test::AddServiceProvider(*object, conduit::kOptionSupplierService);
    registry.AddProvider(object.get());
    objects_.push_back(std::move(object));
  }
  auto [source, stream] =
      conduit::test::MakeObjectWithPart<ScriptedStream>("source", {kIID_IHostStream}, *this);
  stream_ = stream;
  objects_.push_back(std::move(source));
  if (scenario_.context == Context::kAnswers) {
    auto [context, part] = conduit::test::MakeObjectWithPart<Part<IHostUnknown>>(
        "context", {conduit::kIID_ResolveContext});
    contextInterface_ = part;
    contextObject_ = std::move(context);
  } else if (scenario_.context == Context::kDoesNotAnswer) {
    contextObject_ = host::HostObject::CreateEmpty("context");
  }
}

// Counts are listed by position, so two lists compare only while the same objects are held. Run
// takes one before the operation and one after it.
std::vector<int32> BrokerRun::References() const {
  std::vector<int32> references;
  for (const auto& object : objects_) references.push_back(object->GetRefCount());
  for (const auto& object : results_) references.push_back(object->GetRefCount());
  if (contextObject_) references.push_back(contextObject_->GetRefCount());
  return references;
}

// Resolve takes neither options nor skipSuppliers, so after it the caller's options must be what
// they were before.
IHostUnknown* BrokerRun::Operate(IConduit& broker, OptionMap& options) {
  switch (scenario_.operation) {
    case Operation::kHandle:
      return broker.Handle(stream_, options, scenario_.skipSuppliers ? kTrue : kFalse);
    case Operation::kProcess:
      return broker.Process(stream_, options, scenario_.skipSuppliers ? kTrue : kFalse);
    case Operation::kResolve:
      return broker.Resolve(stream_, contextObject_.get());
  }
  return nullptr;
}

// Everything the run needs for itself, from the objects to the model's answer, is made before a
// fault is armed, so that the fault falls within the operation. The reference counts are read
// after registration, so references taken there belong to the starting point.
void BrokerRun::Run(host::HostSession& session, IConduit& broker) {
  MakeObjects(session);
  const Expected expected = Simulate(scenario_);
  const std::vector<int32> references = References();
  OptionMap options = ToOptionMap(scenario_.callerOptions);
  ErrorUtils::SetGlobalErrorCode(scenario_.initialErrorCode, nullptr, nullptr, nullptr);

  session.SetAnswersServiceRegistry(scenario_.sessionHasRegistry);
  // A local counter, so each run counts host calls from one. It is installed only for
  // kFailHostCall and must be removed before it goes out of scope.
  FailingHost failingHost(scenario_.faultAt);
  if (scenario_.fault == Fault::kFailHostCall) host::SetCallObserver(&failingHost);
  // Armed directly before the operation. Scripted objects allocate during it as well, so the
  // failing allocation may be one of theirs.
  if (scenario_.fault == Fault::kFailAllocation || scenario_.fault == Fault::kFailAllocations) {
    host::Ledger::FailAllocation(scenario_.faultAt, scenario_.fault == Fault::kFailAllocation
                                                        ? host::FailureMode::kOnce
                                                        : host::FailureMode::kFromThenOn);
  }
  bool threw = false;
  IHostUnknown* result = nullptr;
  try {
    // If this throws, result keeps its nil, which is also the model's answer after an injected
    // throw.
    result = Operate(broker, options);
  } catch (const InjectedFault&) {
    threw = true;
  } catch (const InjectedHostFault&) {
    threw = true;
    FUZZ_CHECK(scenario_.fault == Fault::kFailHostCall, "a host fault without one injected");
  } catch (const std::bad_alloc&) {
    threw = true;
    FUZZ_CHECK(
        scenario_.fault == Fault::kFailAllocation || scenario_.fault == Fault::kFailAllocations,
        "std::bad_alloc without a failing allocation");
  }
  // Faults are switched off before the checks, which build strings and call the host themselves
  // and would otherwise be hit.
  host::Ledger::StopFailing();
  host::SetCallObserver(nullptr);
  session.SetAnswersServiceRegistry(true);

  // A failing host call or allocation may come anywhere: only its way out is checked.
  const bool modelled = !threw || scenario_.fault == Fault::kThrowAtCall;
  // A fault whose turn never came is compared in full: if the 50th host call should fail but the
  // operation makes only 20, nothing is thrown and the model must match. The same holds for a
  // fault that was swallowed, which must leave no trace.
  if (modelled) {
    std::string logs = "the broker's calls:\n";
    for (const auto& line : log_) logs += "  " + line + "\n";
    logs += "the model's:\n";
    for (const auto& line : expected.log) logs += "  " + line + "\n";
    FUZZ_CHECK(threw == expected.threw, (threw ? "an injected throw did not reach the caller\n"
                                               : "the injected throw was not reached\n") +
                                            logs);
    FUZZ_CHECK(log_ == expected.log, "the calls differ from the model's\n" + logs);
    // An operation may fill options that were empty, and the model does so even when it then stops
    // on an error code, so they are compared whatever the result.
    FUZZ_CHECK(ToOptions(options) == expected.callerOptions,
               "the caller's options hold " + Describe(ToOptions(options)) + ", not " +
                   Describe(expected.callerOptions) + "\n" + logs);
    FUZZ_CHECK(ErrorUtils::GetGlobalErrorCode() == expected.errorCode,
               "the error code is " + std::to_string(ErrorUtils::GetGlobalErrorCode()) + ", not " +
                   std::to_string(expected.errorCode) + "\n" + logs);
    // Objects are compared by address. kSource occurs only for Resolve, when no provider gave a
    // result; otherwise nil is wanted.
    const IHostUnknown* wanted =
        expected.result.from == Result::From::kProvider ? results_[expected.result.provider].get()
        : expected.result.from == Result::From::kSource ? static_cast<IHostUnknown*>(stream_)
                                                        : nullptr;
    FUZZ_CHECK(result == wanted, "the operation answered another object than the model\n" + logs);
  }
  // The answer comes with a reference for the caller. A result that stood at n before the
  // operation stands at n + 1 here and must be back at n for the next check.
  if (result) result->Release();
  // Checked after unmodelled faults too, so the broker must also give back what it holds when an
  // exception passes through it.
  FUZZ_CHECK(References() == references,
             "the operation left a reference behind, or took one too many");
}

}  // namespace

// libFuzzer calls this once before the first input. The plug-ins are asked for here and their
// result dropped, since each input asks for them again.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ConduitPlugIns();
  return 0;
}

// Locals are destroyed in reverse order, so the run goes first and the session last, after the
// broker made from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InputSession session(fuzz::ConduitPlugIns(), fuzz::ConduitClasses());
  // Made anew for each input, so that a crash can be repeated from its input alone.
  auto broker = session.Make<IConduit>(conduit::kConduitClass, conduit::kIID_IConduit);
  FuzzedDataProvider input(data, size);
  BrokerRun run(MakeScenario(input));
  run.Run(session.Session(), *broker);
  return 0;
}
