#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Report.h"
#include "Routing.h"

namespace app {

// An --option value that no provider got, and why.
struct UnusedOption {
  std::string option;  // provider.name=value, as it was given
  std::string reason;
};

// Which --option values reached a provider. A value reached one when an option supplier
// supplied that provider options in which the option has the value: the user's options
// supplier reads the values from CONDUIT_OPTIONS, and the tracing proxies see every map that a
// supplier answers, and for which provider. A provider is named as the report names it (its
// class's name) or as it named itself when a supplier asked it (GetName).
class OptionDelivery {
 public:
  // What the proxies saw while the broker routed one source.
  void Saw(const RoutedSource& source, const Routing& routing);

  // The values of `pairs` (the --option values, in their order) that reached no provider, each
  // with the first reason that applies: a later value of the same option replaced it; no listed
  // provider (`providers`, the application's names) has the name; the provider took no source;
  // it took none with default options, and suppliers are asked only for defaults;
  // --skip-suppliers; a supplier supplied its options without the value; no supplier did.
  std::vector<UnusedOption> Unused(const std::vector<std::string>& pairs,
                                   const std::vector<std::string>& providers,
                                   bool suppliersSkipped) const;

 private:
  // Whether the provider that the application calls `name` answers to `asked`: by that name, or
  // by the one it called itself.
  bool Answers(const std::string& name, const std::string& asked) const;

  std::set<std::string> took_;         // the providers that took a source
  std::set<std::string> hadDefaults_;  // ... and had default options for one
  std::map<std::string, std::string> selfNames_;
  std::vector<Routing::Supplied> supplied_;
};

}  // namespace app
