#pragma once

#include <string>
#include <vector>

#include "Scenario.h"

// The broker's three operations as docs/broker.md gives them, step by step, over a scenario:
// what the log of calls must read, what the operation answers, what the caller's options and
// the global error code hold afterwards.
namespace fuzz::broker {

// One line of the log, the same for the model and for the harness's scripted objects.
std::string Event(const std::string& who, const char* call, const std::string& arguments,
                  std::int32_t errorCode);
const char* NameOf(Call call);
std::string ProviderName(int index);  // "P0"
std::string SupplierName(int index);  // "S0"
inline const std::string kSourceName = "source";

struct Expected {
  std::vector<std::string> log;
  Result result;
  Options callerOptions;
  std::int32_t errorCode = 0;
  bool threw = false;  // the injected throw left the operation
};

// For Fault::kThrowAtCall the run stops at that call; the other faults are the host's and are
// not modelled: the harness checks only that they reach the caller and leave nothing behind.
Expected Simulate(const Scenario& scenario);

}  // namespace fuzz::broker
