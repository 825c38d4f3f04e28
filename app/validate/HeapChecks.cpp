// Heap: memory that the plug-in takes outside the host's allocator (malloc, new) and never gives
// back, which the host's ledger cannot see. The same round of calls runs again and again on
// fresh objects: once the first rounds have filled what caches there are, a sound plug-in's
// rounds leave the process's heap as they found it, and one that leaks grows it at every round.
#include <algorithm>
#include <vector>

#include "host/application/Quarantine.h"
#include "validate/Checks.h"
#include "validate/ProcessState.h"

namespace app::validate {
namespace {

// Rounds that may fill caches, and rounds that are measured: a leak grows the heap at nearly
// every one of these, a cache that is still filling at a few.
constexpr int kWarmUp = 8;
constexpr int kMeasured = 16;
constexpr int kLeastGrowingRounds = 14;
// Less growth than this a round is noise of the runtime, not a leak.
constexpr long long kLeastPerRound = 16;

// The heap in use now, with the freed memory that the host keeps given back first.
long long Measure() {
  host::Quarantine::Empty();
  return HeapInUse();
}

// Runs `round` until it is warm, then measures it; reports a steady growth as a finding about
// `calls`.
void Rounds(Bench& bench, const std::string& calls, const std::function<bool()>& round) {
  for (int i = 0; i < kWarmUp; ++i) {
    if (!round()) return;
  }
  const LedgerMark ledger;
  const long long first = Measure();
  if (first < 0) return;  // the runtime does not tell
  long long last = first;
  std::vector<long long> growths;
  for (int i = 0; i < kMeasured; ++i) {
    if (!round()) return;
    const long long now = Measure();
    growths.push_back(now - last);
    last = now;
  }
  // Host memory that stays is the ledger's finding, and would show here too.
  if (!ledger.Left().empty()) return;
  const auto growing =
      std::count_if(growths.begin(), growths.end(), [](long long g) { return g > 0; });
  // The median, which the runtime's noise in a round or two does not move: the same text again.
  std::nth_element(growths.begin(), growths.begin() + kMeasured / 2, growths.end());
  const long long typical = growths[kMeasured / 2];
  if (typical < kLeastPerRound || growing < kLeastGrowingRounds) return;
  bench.Find(calls +
             " grew the process's own heap (malloc and new, outside the host's "
             "allocator) by " +
             std::to_string(typical) + " bytes a round (the median of " +
             std::to_string(kMeasured) +
             " rounds on fresh objects, once warm): memory that it never gives back");
}

void ProviderHeap(Bench& bench, const ClassMetadata& type) {
  for (const Shape& shape : PlainShapes(bench.Line().samples)) {
    const auto round = [&] {
      auto subject = MakeProvider(bench, type);
      if (!subject) return false;
      IConduitProvider* provider = subject.part.get();
      auto source = ShapedStream::Create(shape);
      HeldResults results(bench);
      if (!OfferAsTheBroker(bench, *provider, *source, shape, results)) return false;
      results.Done(subject);
      return true;
    };
    Rounds(bench, "its calls on " + shape.name + " (CanHandle and, when it takes it, the work)",
           round);
  }
}

void SupplierHeap(Bench& bench, const ClassMetadata& type) {
  const std::vector<AskedProvider> asked = AskedProviders(bench);
  const auto round = [&] {
    auto subject = MakeSupplier(bench, type);
    if (!subject) return false;
    for (const AskedProvider& provider : asked) {
      bool16 applies = kFalse;
      if (bench.Call("AppliesTo(" + provider.about + ")", [&] {
            applies = subject.part->AppliesTo(provider.provider.get());
          }) != Thrown::kNothing) {
        return false;
      }
      if (!applies) continue;
      if (bench.Call("SupplyOptions(defaults, " + provider.about + ")", [&] {
            OptionMap defaults;
            defaults.emplace("delimiter", ",");
            const OptionMap supplied =
                subject.part->SupplyOptions(defaults, provider.provider.get());
          }) != Thrown::kNothing) {
        return false;
      }
    }
    return true;
  };
  Rounds(bench, "AppliesTo and SupplyOptions, asked about every fake provider,", round);
}

}  // namespace

void CheckHeap(Bench& bench, const ClassMetadata& type) {
  if (type.role == Role::kProvider) {
    ProviderHeap(bench, type);
  } else {
    SupplierHeap(bench, type);
  }
}

}  // namespace app::validate
