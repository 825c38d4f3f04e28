// Registry and attribute lookups grow with the logarithm of the number of entries: the time per
// lookup should rise by a near-constant step each time the size is multiplied by eight.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "attributes/ConduitAttributes.h"
#include "host/application/HostObject.h"
#include "registry/DataRegistry.h"

namespace {

std::string NameOf(int64_t i) { return "entry-" + std::to_string(i * 7919 % 1000003); }

void RegistryLookup(benchmark::State& state) {
  auto object = host::HostObject::CreateEmpty("stored");
  conduit::DataRegistry registry(nullptr);
  std::vector<HostString> names;
  for (int64_t i = 0; i < state.range(0); ++i) {
    names.emplace_back(NameOf(i).c_str());
    registry.Register(names.back(), object.get());
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(registry.Lookup(names[next]));
    next = (next + 1) % names.size();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(RegistryLookup)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oLogN);

void AttributeValueByName(benchmark::State& state) {
  conduit::ConduitAttributes attributes(nullptr);
  std::vector<WideString> names;
  for (int64_t i = 0; i < state.range(0); ++i) {
    names.emplace_back(("p:" + NameOf(i)).c_str());
    attributes.AddAttribute(WideString("urn:example"), names.back(), WideString("value"));
  }
  WideString value;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(attributes.GetValue(names[next], value));
    next = (next + 1) % names.size();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(AttributeValueByName)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oLogN);

}  // namespace
