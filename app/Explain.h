#pragma once

#include <vector>

#include "PlugInHost.h"
#include "Report.h"
#include "Routing.h"

namespace app {

// The providers in the broker's order, for --explain: first those it asked whether they take the
// source, as it asked them; then the others, by priority, highest first (those of one priority in
// the order of their listing). A priority is the one the broker was told; a provider that it
// never asked for one (it ranks no list of one) is asked here.
std::vector<RankedProvider> RankAsTheBrokerDid(const Routing& routing,
                                               const std::vector<ListedProvider>& listed);

}  // namespace app
