/*
 * Works out in plain C++ what a scenario should lead to: the log of scripted calls, the caller's
 * options, the error code and the result. Simulate runs a ModelRun once; Handle and Process share
 * Offer, while Resolve has its own walk over the ranked providers. Every scripted call goes
 * through Called, which writes the current error code into the log and may then change it, so the
 * order of calls, clears and rewinds shows in the outcome. An injected throw unwinds to Run, which
 * keeps what was recorded so far and drops the result.
 */
#include "BrokerModel.h"

#include <algorithm>

namespace fuzz::broker {

// Both sides build their lines here, since logs are compared as text. P0 asked with a nil context
// at code 0 gives "P0.CanHandle(ctx=nil) err=0".
std::string Event(const std::string& who, const char* call, const std::string& arguments,
                  std::int32_t errorCode) {
  return who + "." + call + "(" + arguments + ") err=" + std::to_string(errorCode);
}

// Indexed by the value of Call without a range check, so the names must stay in the order of the
// enum and a new call needs its entry.
const char* NameOf(Call call) {
  static const char* const kNames[] = {"CanHandle",
                                       "CanResolve",
                                       "GetDefaultOptions",
                                       "Handle",
                                       "Resolve",
                                       "Process",
                                       "ProcessWithoutOptions",
                                       "NeverCalled",
                                       "AppliesTo",
                                       "SupplyOptions",
                                       "SetPosition"};
  return kNames[static_cast<int>(call)];
}

std::string ProviderName(int index) { return "P" + std::to_string(index); }
std::string SupplierName(int index) { return "S" + std::to_string(index); }

namespace {

struct Stopped {};  // the injected throw

class ModelRun {
 public:
  explicit ModelRun(const Scenario& scenario) : scenario_(scenario) {
    // Starting values, which stand if the operation never touches them.
    expected_.errorCode = scenario.initialErrorCode;
    expected_.callerOptions = scenario.callerOptions;
  }

  Expected Run() {
    try {
      switch (scenario_.operation) {
        case Operation::kHandle:
          expected_.result = Offer(false);
          break;
        case Operation::kProcess:
          expected_.result = Offer(true);
          break;
        case Operation::kResolve:
          expected_.result = Resolve();
          break;
      }
    } catch (const Stopped&) {
      expected_.threw = true;
      expected_.result = {};
    }
    return expected_;
  }

 private:
  // Logs a call of a scripted object and does what its script says.
  void Called(const std::string& who, Call call, const std::string& arguments,
              const ErrorEffect* effects) {
    // Must keep the order of BrokerRun::Called: log, throw, effect. With faultAt 3 the log ends
    // with the third call, whose effect is not applied.
    expected_.log.push_back(Event(who, NameOf(call), arguments, expected_.errorCode));
    if (scenario_.fault == Fault::kThrowAtCall && ++calls_ == scenario_.faultAt) throw Stopped{};
    if (effects && effects[static_cast<int>(call)])
      expected_.errorCode = *effects[static_cast<int>(call)];
  }
  void ProviderCalled(int p, Call call, const std::string& arguments) {
    Called(ProviderName(p), call, arguments, scenario_.providers[p].effects);
  }

  // CollectProviders: the services that answer the provider interface, highest priority first.
  std::vector<int> Ranked() const {
    std::vector<int> ranked;
    // Without a registry no call is logged: Handle and Process answer nil, Resolve the source.
    if (!scenario_.sessionHasRegistry) return ranked;
    for (int p = 0; p < static_cast<int>(scenario_.providers.size()); ++p) {
      if (scenario_.providers[p].answersInterface) ranked.push_back(p);
    }
    // Priorities 5, 9 and 1 give P1, P0, P2. std::sort promises no order between equal priorities.
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) {
      return scenario_.providers[a].priority > scenario_.providers[b].priority;
    });
    return ranked;
  }

  void Rewind() {
    Called(kSourceName, Call::kRewind, "0,1", nullptr);
    if (scenario_.rewindEffect) expected_.errorCode = *scenario_.rewindEffect;
  }
  void Clear() {
    if (expected_.errorCode != 0) expected_.errorCode = 0;
  }
  // Handle clears, then rewinds; Resolve and Process rewind, then clear.
  void Decline(bool clearFirst) {
    // With code 4 and a rewind effect of 7, clearing first logs the rewind with err=0 and leaves 7
    // for the next call; rewinding first logs err=4 and leaves 0.
    if (clearFirst) {
      Clear();
      Rewind();
    } else {
      Rewind();
      Clear();
    }
  }

  Options Gather(int p, const std::string& context, bool skipSuppliers) {
    ProviderCalled(p, Call::kGetDefaultOptions, "ctx=" + context);
    Options working = scenario_.providers[p].defaults;
    // Suppliers are asked only when there are defaults to work from.
    if (skipSuppliers || working.empty()) return working;
    for (int s = 0; s < static_cast<int>(scenario_.suppliers.size()); ++s) {
      const SupplierScript& supplier = scenario_.suppliers[s];
      if (!supplier.answersInterface) continue;
      Called(SupplierName(s), Call::kAppliesTo, ProviderName(p), supplier.effects);
      // Needs an entry in appliesTo for each provider.
      if (!supplier.appliesTo[p]) continue;
      Called(SupplierName(s), Call::kSupplyOptions,
             "defaults=" + Describe(working) + " " + ProviderName(p), supplier.effects);
      // The first supplier that applies ends the search, and its options replace the defaults
      // instead of being merged, even if they are empty.
      return supplier.supplied;
    }
    return working;
  }

  Result Offer(bool process) {
    for (const int p : Ranked()) {
      const ProviderScript& provider = scenario_.providers[p];
      ProviderCalled(p, Call::kCanHandle, "ctx=nil");
      if (!provider.canHandle) {
        Decline(!process);
        continue;
      }
      if (expected_.callerOptions.empty()) {
        // Assigned only once Gather returns, so a throw inside it leaves the caller's options
        // empty.
        expected_.callerOptions = Gather(p, "nil", scenario_.skipSuppliers);
        // Tested only after gathering, whatever set the code. The gathered options stay with the
        // caller.
        if (expected_.errorCode == 2) return {};
      }
      const Options& options = expected_.callerOptions;
      if (!process) {
        ProviderCalled(p, Call::kHandle, "ctx=nil opts=" + Describe(options));
        // The first provider that accepts decides, even if it gives nil; Resolve goes on to the
        // next one instead.
        return Gives(provider.handleGives, p);
      }
      if (!options.empty())
        ProviderCalled(p, Call::kProcess, "ctx=nil opts=" + Describe(options));
      else
        ProviderCalled(p, Call::kProcessWithoutOptions, "ctx=nil reserved=nil");
      return Gives(provider.processGives, p);
    }
    return {};
  }

  Result Resolve() {
    const std::string context = scenario_.context == Context::kAnswers ? "I" : "nil";
    const std::string resolveContext = scenario_.context == Context::kNil ? "nil" : "C";
    for (const int p : Ranked()) {
      const ProviderScript& provider = scenario_.providers[p];
      ProviderCalled(p, Call::kCanResolve, "ctx=" + context + " rc=" + resolveContext);
      // A provider that can resolve but gives nil is declined without being asked CanHandle.
      if (provider.canResolve) {
        ProviderCalled(p, Call::kResolve, "ctx=" + context + " rc=" + resolveContext);
        if (provider.resolveGives) return Gives(true, p);
        Decline(false);
        continue;
      }
      ProviderCalled(p, Call::kCanHandle, "ctx=" + context);
      if (!provider.canHandle) {
        Decline(false);
        continue;
      }
      // Kept local, so the caller's options stay as they were.
      const Options options = Gather(p, context, false);
      // Ends with nil, not with the source as when the providers run out.
      if (expected_.errorCode == 2) return {};
      ProviderCalled(p, Call::kHandle, "ctx=" + context + " opts=" + Describe(options));
      if (provider.handleGives) return Gives(true, p);
      Decline(false);
    }
    return {Result::From::kSource, -1};
  }

  static Result Gives(bool gives, int p) {
    return gives ? Result{Result::From::kProvider, p} : Result{};
  }

  // Only a reference, so the scenario must outlive the run.
  const Scenario& scenario_;
  Expected expected_;
  int calls_ = 0;
};

}  // namespace

Expected Simulate(const Scenario& scenario) { return ModelRun(scenario).Run(); }

}  // namespace fuzz::broker
