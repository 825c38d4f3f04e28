#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

// One run of the broker, as the broker harness makes it from its input and as the model reads it:
// the providers and option suppliers listed in the service registry, the source, the context,
// the operation and the caller's options, and where a fault is injected.
namespace fuzz::broker {

using Options = std::map<std::string, std::string>;  // UTF-8, for the log and the model

// The calls of providers, suppliers and the source that the log records. GetPriority is not one:
// how often a sort asks it is the sort's affair.
enum class Call {
  kCanHandle,
  kCanResolve,
  kGetDefaultOptions,
  kHandle,
  kResolve,
  kProcess,
  kProcessWithoutOptions,
  kNeverCalled,  // GetName, GetVersion, Reset: the broker asks none of them
  kAppliesTo,
  kSupplyOptions,
  kRewind,
  kCount
};

// A global error code that a call sets before it returns; nullopt leaves the code alone.
using ErrorEffect = std::optional<std::int32_t>;

struct ProviderScript {
  std::int32_t priority = 0;     // distinct across the providers: ties have no defined order
  bool answersInterface = true;  // false: a listed service that is no provider
  bool canHandle = false;
  bool canResolve = false;
  bool resolveGives = false;  // a result of its own, or nil
  bool handleGives = false;
  bool processGives = false;
  Options defaults;
  ErrorEffect effects[static_cast<int>(Call::kCount)];
};

struct SupplierScript {
  bool answersInterface = true;
  std::vector<bool> appliesTo;  // by provider index
  Options supplied;
  ErrorEffect effects[static_cast<int>(Call::kCount)];
};

enum class Operation { kHandle, kResolve, kProcess };
enum class Context { kNil, kAnswers, kDoesNotAnswer };  // whether it answers the context interface

enum class Fault {
  kNone,
  kThrowAtCall,      // the `faultAt`-th logged call throws, after it is logged
  kFailHostCall,     // the `faultAt`-th call of the host (session, registry, error code) throws
  kFailAllocation,   // the `faultAt`-th allocation from now on yields nil, once
  kFailAllocations,  // ... and every one after it
};

struct Scenario {
  std::vector<ProviderScript> providers;  // in registry order
  std::vector<SupplierScript> suppliers;  // in registry order
  ErrorEffect rewindEffect;               // what the source's SetPosition does to the code
  Operation operation = Operation::kHandle;
  Context context = Context::kNil;
  Options callerOptions;
  bool skipSuppliers = false;
  bool sessionHasRegistry = true;
  std::int32_t initialErrorCode = 0;
  Fault fault = Fault::kNone;
  int faultAt = 0;
};

Scenario MakeScenario(FuzzedDataProvider& input);

// What a call looked like, for the log: "P1.Handle ctx=nil opts={a=1} err=0".
std::string Describe(const Options& options);

// Who gave the result of an operation.
struct Result {
  enum class From { kNil, kProvider, kSource } from = From::kNil;
  int provider = -1;
  bool operator==(const Result&) const = default;
};

}  // namespace fuzz::broker
