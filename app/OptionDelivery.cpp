/*
 * Remembers over the whole run which providers took a source, which had defaults and what the
 * suppliers gave, then explains each --option value that had no effect. Saw has to run for every
 * routed source before Unused is called, or an option used later would be reported as unused.
 */
#include "OptionDelivery.h"

#include <algorithm>

namespace app {
namespace {

// provider.name=value, whose form was checked on the command line.
struct Pair {
  std::string provider, name, value;
};

// Needs both separators to be there. The first dot ends the provider and the first equals sign
// after it ends the name, so later ones stay in the value: csv.sep=a=b has its dot at 3 and its
// equals sign at 7, which gives csv, sep and a=b.
Pair Split(const std::string& pair) {
  const std::size_t dot = pair.find('.');
  const std::size_t equals = pair.find('=', dot);
  return {pair.substr(0, dot), pair.substr(dot + 1, equals - dot - 1), pair.substr(equals + 1)};
}

bool Holds(const Options& options, const Pair& pair) {
  return std::any_of(options.begin(), options.end(), [&](const auto& option) {
    return option.first == pair.name && option.second == pair.value;
  });
}

}  // namespace

void OptionDelivery::Saw(const RoutedSource& source, const Routing& routing) {
  if (!source.provider.empty()) {
    took_.insert(source.provider);
    // Asking is not enough: a provider whose defaults came back empty counts as having none.
    if (source.askedDefaults && !source.defaults.empty()) hadDefaults_.insert(source.provider);
  }
  for (const auto& [name, self] : routing.selfNames) selfNames_[name] = self;
  supplied_.insert(supplied_.end(), routing.supplied.begin(), routing.supplied.end());
}

// A provider can be meant by its listed name or by the name it gave for itself.
bool OptionDelivery::Answers(const std::string& name, const std::string& asked) const {
  if (name == asked) return true;
  const auto self = selfNames_.find(name);
  return self != selfNames_.end() && self->second == asked;
}

std::vector<UnusedOption> OptionDelivery::Unused(const std::vector<std::string>& pairs,
                                                 const std::vector<std::string>& providers,
                                                 bool suppliersSkipped) const {
  std::vector<UnusedOption> unused;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair pair = Split(pairs[i]);
    const auto leftOut = [&](std::string reason) {
      unused.push_back({pairs[i], std::move(reason)});
    };
    // Of two values of one option the later wins; the same value again speaks for both.
    const auto later =
        std::find_if(pairs.begin() + static_cast<std::ptrdiff_t>(i) + 1, pairs.end(),
                     [&](const std::string& other) {
                       const Pair next = Split(other);
                       return next.provider == pair.provider && next.name == pair.name;
                     });
    // With x.n=1, x.n=2, x.n=2, the first is reported as replaced, the second is skipped in
    // silence, and the third is judged for both.
    if (later != pairs.end()) {
      if (Split(*later).value != pair.value) leftOut("a later --option " + *later + " replaced it");
      continue;
    }
    // One supply with this very name and value, for any source, is enough to count the option as
    // used.
    if (std::any_of(supplied_.begin(), supplied_.end(), [&](const Routing::Supplied& supplied) {
          return Answers(supplied.provider, pair.provider) && Holds(supplied.options, pair);
        })) {
      continue;
    }
    const auto named =
        std::find_if(providers.begin(), providers.end(),
                     [&](const std::string& name) { return Answers(name, pair.provider); });
    if (named == providers.end()) {
      leftOut("no provider is named \"" + pair.provider + "\"");
      continue;
    }
    const std::string& provider = *named;
    const auto supplier = std::find_if(
        supplied_.begin(), supplied_.end(),
        [&](const Routing::Supplied& supplied) { return supplied.provider == provider; });
    // The order matters: each reason assumes that the ones before it do not hold, so the earliest
    // obstacle is the one reported. A provider that took nothing would otherwise be blamed for
    // lacking defaults.
    if (!took_.contains(provider)) {
      leftOut("the provider " + provider + " took no source");
    } else if (!hadDefaults_.contains(provider)) {
      leftOut("the provider " + provider +
              " has no default options, and option suppliers are asked only for defaults");
    } else if (suppliersSkipped) {
      leftOut("--skip-suppliers kept the provider's defaults");
    } else if (supplier != supplied_.end()) {
      leftOut("the option supplier " + supplier->supplier + " supplied the options of " + provider +
              " without it");
    } else {
      leftOut("no option supplier applied to the provider " + provider);
    }
  }
  return unused;
}

}  // namespace app
