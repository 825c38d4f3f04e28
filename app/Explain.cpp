/*
 * Joins the record of one routing with the host's provider list into one ranking. Providers are
 * matched by pointer, so both arguments must speak of the same objects.
 */
#include "Explain.h"

#include <algorithm>

namespace app {

std::vector<RankedProvider> RankAsTheBrokerDid(const Routing& routing,
                                               const std::vector<ListedProvider>& listed) {
  // The recorded priority wins over a fresh call, since a provider might answer differently the
  // second time.
  const auto priorityOf = [&](IConduitProvider* provider) {
    const auto told = routing.priorities.find(provider);
    return told != routing.priorities.end() ? told->second : provider->GetPriority();
  };
  const auto wasAsked = [&](const IConduitProvider* provider) {
    return std::any_of(routing.asked.begin(), routing.asked.end(),
                       [&](const Routing::Asked& asked) { return asked.provider == provider; });
  };

  std::vector<RankedProvider> ranking;
  for (const Routing::Asked& asked : routing.asked) {
    const auto listing = std::find_if(listed.begin(), listed.end(), [&](const ListedProvider& l) {
      return l.provider.get() == asked.provider;
    });
    // An asked provider that is no longer listed gets no row.
    if (listing == listed.end()) continue;
    ranking.push_back(
        {asked.name, priorityOf(listing->provider.get()), true, asked.took, asked.declined});
  }
  std::vector<RankedProvider> others;
  for (const ListedProvider& listing : listed) {
    if (wasAsked(listing.provider.get())) continue;
    others.push_back({listing.name, priorityOf(listing.provider.get()), false, false, {}});
  }
  // Stable, so equal priorities keep their places: A 5, B 9, C 5 becomes B, A, C.
  std::stable_sort(
      others.begin(), others.end(),
      [](const RankedProvider& a, const RankedProvider& b) { return a.priority > b.priority; });
  ranking.insert(ranking.end(), others.begin(), others.end());
  return ranking;
}

}  // namespace app
