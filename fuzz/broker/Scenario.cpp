/*
 * Turns fuzzer bytes into one complete broker run. MakeScenario and its helpers draw from a single
 * provider in a fixed order, so the same bytes give the same run, and adding, removing or moving a
 * draw changes what existing inputs mean. Once the input is used up, each ranged draw gives its
 * lower end, so a short input still fills every field.
 */
#include "Scenario.h"

#include <climits>
#include <set>

namespace fuzz::broker {
namespace {

Options PickOptions(FuzzedDataProvider& input) {
  static const char* const kNames[] = {"a", "delimiter", "header", ""};
  static const char* const kValues[] = {",", ";", "yes", ""};
  Options options;
  const int count = input.ConsumeIntegralInRange(0, 2);
  // The right side of an assignment is evaluated first, so the value is drawn before the name. Two
  // equal names leave one entry, holding the later value.
  for (int i = 0; i < count; ++i)
    options[input.PickValueInArray(kNames)] = input.PickValueInArray(kValues);
  return options;
}

// Mostly nothing; 2 is the code that stops the broker.
ErrorEffect PickEffect(FuzzedDataProvider& input) {
  // Used-up input draws 0, which is an effect that sets the code to 0, not the absence of one.
  switch (input.ConsumeIntegralInRange(0, 11)) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
    case 3:
      return 2;
    default:
      return std::nullopt;
  }
}

// Steps a taken priority down by one until it is free, wrapping at INT_MIN because subtracting
// there would overflow: with INT_MIN and INT_MAX taken, another INT_MIN becomes INT_MAX - 1.
std::int32_t PickPriority(FuzzedDataProvider& input, std::set<std::int32_t>& used) {
  static constexpr std::int32_t kPriorities[] = {INT_MIN, -100, -1, 0, 1, 5, 10, 100, INT_MAX};
  std::int32_t priority = input.ConsumeBool() ? input.PickValueInArray(kPriorities)
                                              : input.ConsumeIntegral<std::int32_t>();
  while (!used.insert(priority).second) priority = priority == INT_MIN ? INT_MAX : priority - 1;
  return priority;
}

}  // namespace

Scenario MakeScenario(FuzzedDataProvider& input) {
  Scenario scenario;
  std::set<std::int32_t> priorities;
  scenario.providers.resize(input.ConsumeIntegralInRange(0, 5));
  for (ProviderScript& provider : scenario.providers) {
    provider.priority = PickPriority(input, priorities);
    provider.answersInterface = input.ConsumeIntegralInRange(0, 7) != 0;
    provider.canHandle = input.ConsumeBool();
    provider.canResolve = input.ConsumeIntegralInRange(0, 3) == 0;
    provider.resolveGives = input.ConsumeBool();
    provider.handleGives = input.ConsumeBool();
    provider.processGives = input.ConsumeBool();
    provider.defaults = PickOptions(input);
    for (ErrorEffect& effect : provider.effects) effect = PickEffect(input);
  }
  // Suppliers come after the providers because appliesTo needs one draw for each provider.
  scenario.suppliers.resize(input.ConsumeIntegralInRange(0, 3));
  for (SupplierScript& supplier : scenario.suppliers) {
    supplier.answersInterface = input.ConsumeIntegralInRange(0, 7) != 0;
    for (std::size_t i = 0; i < scenario.providers.size(); ++i)
      supplier.appliesTo.push_back(input.ConsumeBool());
    supplier.supplied = PickOptions(input);
    for (ErrorEffect& effect : supplier.effects) effect = PickEffect(input);
  }
  scenario.rewindEffect = PickEffect(input);
  // The ranges of these casts must match the enumerators of Operation, Context and, below, Fault.
  scenario.operation = static_cast<Operation>(input.ConsumeIntegralInRange(0, 2));
  scenario.context = static_cast<Context>(input.ConsumeIntegralInRange(0, 2));
  if (input.ConsumeBool()) scenario.callerOptions = PickOptions(input);
  scenario.skipSuppliers = input.ConsumeBool();
  scenario.sessionHasRegistry = input.ConsumeIntegralInRange(0, 15) != 0;
  scenario.initialErrorCode = input.ConsumeIntegralInRange(0, 5) == 0 ? 2 : 0;
  scenario.fault = static_cast<Fault>(input.ConsumeIntegralInRange(0, 4));
  scenario.faultAt = input.ConsumeIntegralInRange(1, 24);
  return scenario;
}

// The map iterates in name order, so equal options give equal text: a=1 and header=yes read
// "{a=1,header=yes}", none "{}".
std::string Describe(const Options& options) {
  std::string text = "{";
  for (const auto& [name, value] : options)
    text += (text.size() > 1 ? "," : "") + name + "=" + value;
  return text + "}";
}

}  // namespace fuzz::broker
