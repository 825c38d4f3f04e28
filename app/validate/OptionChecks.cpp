// Options: the maps of GetDefaultOptions and SupplyOptions are maps the broker can move and
// free, and a supplier answers the same for the same provider.
#include "conduit/Ids.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"

namespace app::validate {
namespace {

// Puts a map on one line for a finding, e.g. {delimiter=",", header="yes"}. An empty map gives
// "{}", never an empty string, which is why SuppliedForOne can use an empty string to mean that
// the call threw.
std::string Describe(const OptionMap& options) {
  std::string text;
  for (const auto& [name, value] : options) {
    text += (text.empty() ? "" : ", ") + name.ToUTF8() + "=\"" + value.ToUTF8() + "\"";
  }
  return "{" + text + "}";
}

// What the broker does with a map it receives: moves it over a map of its own and frees it.
void MoveAndFree(OptionMap&& received) {
  OptionMap working;
  // The entry gives the assignment below old contents to drop, as well as new ones to take over.
  working.emplace("dropped", "by the move");
  working = std::move(received);
  // Reading each name and value touches the strings after the move, while the map still holds
  // them; leaving the function then frees them.
  for (const auto& [name, value] : working) (void)name.ToUTF8(), (void)value.ToUTF8();
}

void ProviderOptions(Bench& bench, const ClassMetadata& type) {
  for (const Shape& shape : PlainShapes(bench.Line().samples)) {
    // A new provider for each shape, so nothing it keeps from one source can colour its answer for
    // the next.
    auto subject = MakeProvider(bench, type);
    if (!subject) return;
    auto source = ShapedStream::Create(shape);
    bool16 accepted = kFalse;
    // A shape that the provider refuses, or on which CanHandle throws, is passed over: default
    // options are asked only for sources it accepts.
    if (bench.Call(CallName("CanHandle", shape),
                   [&] { accepted = subject.part->CanHandle(nullptr, source.get()); }) !=
            Thrown::kNothing ||
        !accepted) {
      continue;
    }
    OptionMap first, second;
    if (bench.Call(CallName("GetDefaultOptions", shape), [&] {
          first = subject.part->GetDefaultOptions(nullptr, source.get());
          // The first call may have read from the stream; rewinding gives the second the same
          // input, so that a difference comes from the provider.
          source->SetPosition(0, kStreamFromStart);
          second = subject.part->GetDefaultOptions(nullptr, source.get());
        }) != Thrown::kNothing) {
      continue;
    }
    if (first != second) {
      bench.Find("GetDefaultOptions answered " + Describe(first) + " and then " + Describe(second) +
                 " for " + shape.name);
    }
    // Only after the comparison and the finding, since both maps are given away here.
    MoveAndFree(std::move(first));
    MoveAndFree(std::move(second));
  }
}

// The options that `supplier` gives `provider` for defaults of one option, in words; empty when
// the call threw.
std::string SuppliedForOne(Bench& bench, IOptionSupplier& supplier, const AskedProvider& provider,
                           const std::string& call) {
  std::string supplied;
  bench.Call(call, [&] {
    OptionMap defaults;
    defaults.emplace("delimiter", ",");
    // Described inside the call, so the returned map is also destroyed there. If SupplyOptions
    // throws, the assignment is never reached and the text stays empty.
    supplied = Describe(supplier.SupplyOptions(defaults, provider.provider.get()));
  });
  return supplied;
}

void SupplierOptions(Bench& bench, const ClassMetadata& type) {
  auto subject = MakeSupplier(bench, type);
  if (!subject) return;
  // Kept unchanged to the end of the function, because firstApplied points to one of its elements.
  const std::vector<AskedProvider> providers = AskedProviders(bench);
  const AskedProvider* firstApplied = nullptr;
  std::string firstSupplied;
  for (const AskedProvider& asked : providers) {
    IConduitProvider* provider = asked.provider.get();
    const std::string& about = asked.about;
    bool16 applies = kFalse, again = kFalse;
    if (bench.Call("AppliesTo(" + about + "), twice", [&] {
          applies = subject.part->AppliesTo(provider);
          again = subject.part->AppliesTo(provider);
        }) != Thrown::kNothing) {
      continue;
    }
    // The negations compare yes with yes, not number with number: answers of 1 and 2 both count as
    // yes, while 1 and 0 are a finding.
    if (!applies != !again) {
      bench.Find("AppliesTo(" + about + ") answered " + (applies ? "yes" : "no") + " and then " +
                 (again ? "yes" : "no") + ": a supplier answers the same for the same provider");
    }
    if (!applies) continue;
    // The first provider that the supplier applies to is asked before the loop below and before
    // any later provider's options, so its answer is the baseline for the last question.
    if (!firstApplied) {
      firstApplied = &asked;
      firstSupplied = SuppliedForOne(bench, *subject.part, asked,
                                     "SupplyOptions({delimiter=\",\"}, " + about + ")");
    }
    // Once with one default and once with three, so the supplier meets a short map and a longer
    // one.
    for (const bool many : {false, true}) {
      OptionMap defaults;
      defaults.emplace("delimiter", ",");
      if (many) {
        defaults.emplace("header", "yes");
        defaults.emplace("encoding", "utf-8");
      }
      const std::string call = "SupplyOptions(" + Describe(defaults) + ", " + about + ")";
      OptionMap first, second;
      if (bench.Call(call + ", twice", [&] {
            // Each call starts from a fresh copy, so whatever the first does to its argument, the
            // second gets the same defaults.
            OptionMap copy = defaults;
            first = subject.part->SupplyOptions(copy, provider);
            copy = defaults;
            second = subject.part->SupplyOptions(copy, provider);
          }) != Thrown::kNothing) {
        continue;
      }
      if (first != second) {
        bench.Find(call + " answered " + Describe(first) + " and then " + Describe(second) +
                   ": a supplier answers the same for the same provider");
      }
      MoveAndFree(std::move(first));
      MoveAndFree(std::move(second));
    }
  }
  // Asked again once it answered for every other provider: what it keeps must not change it.
  if (!firstApplied || firstSupplied.empty()) return;
  const std::string call =
      "SupplyOptions({delimiter=\",\"}, " + firstApplied->about + ") after the other providers";
  const std::string again = SuppliedForOne(bench, *subject.part, *firstApplied, call);
  if (!again.empty() && again != firstSupplied) {
    bench.Find(call + " answered " + again + ", where it first answered " + firstSupplied +
               ": what it keeps from other calls changes its answer for the same provider");
  }
}

}  // namespace

void CheckOptions(Bench& bench, const ClassMetadata& type) {
  // Marked before any object is made and read after the chosen function has returned, when its
  // subjects, streams and maps are gone; what is left then outlived them.
  const LedgerMark mark;
  if (type.role == Role::kProvider) {
    ProviderOptions(bench, type);
  } else {
    SupplierOptions(bench, type);
  }
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find("its option maps, moved and freed as the broker does, left " + left);
  }
}

}  // namespace app::validate
