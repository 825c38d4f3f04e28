#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "conduit/IConduitProvider.h"
#include "conduit/OptionMap.h"

namespace app {

// Option maps as the report shows them: names and values in UTF-8, in the map's order.
using Options = std::vector<std::pair<std::string, std::string>>;
Options ToOptions(const OptionMap& options);
// {name="value", ...}, or {} for no options.
std::string Describe(const Options& options);

// The host's global error code and the message that came with it (empty when none did).
struct GlobalError {
  int32 code = 0;
  std::string message;
};
// The message, or "error code N" when there is none.
std::string Describe(const GlobalError& error);

// What the proxies saw of one broker call, for the report of a source.
struct Routing {
  // A provider that the broker asked whether it takes the source.
  struct Asked {
    const IConduitProvider* provider;  // the plug-in's own object, which tells two of a name apart
    std::string name;
    bool took = false;
    std::string declined;  // why it said no: the error it set meanwhile; empty when it set none
  };

  // Each one's last answer to GetPriority, which the broker asks at every comparison of its sort.
  std::unordered_map<const IConduitProvider*, int32> priorities;
  std::vector<Asked> asked;  // in the order of the broker's questions
  std::string provider;      // whose Process, ProcessWithoutOptions or Handle ran
  bool askedDefaults = false;
  Options defaults;      // the provider's default options
  std::string supplier;  // whose SupplyOptions ran
  // The last error code that the host was told to set, while the observer listens.
  std::optional<GlobalError> errorSet;

  // What an option supplier answered for a provider, both by the application's names.
  struct Supplied {
    std::string supplier;
    std::string provider;
    Options options;
  };
  std::vector<Supplied> supplied;  // in the order of the answers
  // What each provider called itself when it was asked (GetName), by the application's name.
  std::map<std::string, std::string> selfNames;

  // The provider that took the source: the last one asked, when it said yes; nil otherwise.
  const Asked* Taker() const;
};

}  // namespace app
