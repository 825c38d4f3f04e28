// Which --option values reached a provider, from what the tracing proxies saw, and why each of
// the others did not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionDelivery.h"

namespace app {
namespace {

struct Seen {
  std::string provider;  // the one that took the source
  Options defaults;
  std::vector<Routing::Supplied> supplied;
};

// A job of five sources: csv and todo got the user's options, claimed got another supplier's,
// bare had defaults and no supplier, text had no defaults; idle took nothing.
OptionDelivery JobSeen() {
  const std::vector<Seen> seen = {
      {"csv",
       {{"header", "yes"}},
       {{"user-options", "csv", {{"header", "no"}, {"delimiter", ";"}}}}},
      {"text", {}, {}},
      {"todo", {{"x", "1"}}, {{"user-options", "todo", {{"x", "2"}}}}},
      {"claimed", {{"mode", "default"}}, {{"claimer", "claimed", {{"mode", "claimer"}}}}},
      {"bare", {{"a", "1"}}, {}},
  };
  OptionDelivery delivery;
  for (const Seen& source : seen) {
    RoutedSource routed;
    routed.provider = source.provider;
    routed.askedDefaults = true;
    routed.defaults = source.defaults;
    Routing routing;
    routing.supplied = source.supplied;
    if (source.provider == "todo") routing.selfNames["todo"] = "todo-list";
    delivery.Saw(routed, routing);
  }
  return delivery;
}

const std::vector<std::string> kProviders = {"csv", "text", "todo", "claimed", "bare", "idle"};

TEST(OptionDelivery, NamesEveryValueThatReachedNoProviderWithTheReason) {
  const std::vector<std::string> options = {
      "csv.header=no",    // reached csv
      "csv.delimiter=|",  // replaced by the next
      "csv.delimiter=;",  // reached csv
      "csv.quote=x",      // the same again: the later one speaks for both
      "csv.quote=x",
      "todo-list.x=2",  // reached todo, by the name it calls itself
      "todo.x=2",       // and by the application's name for it
      "cvs.header=no",   "idle.a=1", "text.a=1", "claimed.mode=user", "bare.a=2",
  };
  const std::vector<UnusedOption> unused = JobSeen().Unused(options, kProviders, false);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"csv.delimiter=|", "a later --option csv.delimiter=; replaced it"},
      {"csv.quote=x", "the option supplier user-options supplied the options of csv without it"},
      {"cvs.header=no", "no provider is named \"cvs\""},
      {"idle.a=1", "the provider idle took no source"},
      {"text.a=1",
       "the provider text has no default options, and option suppliers are asked only for "
       "defaults"},
      {"claimed.mode=user",
       "the option supplier claimer supplied the options of claimed without it"},
      {"bare.a=2", "no option supplier applied to the provider bare"},
  };
  ASSERT_EQ(unused.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(unused[i].option, expected[i].first) << i;
    EXPECT_EQ(unused[i].reason, expected[i].second) << i;
  }
}

TEST(OptionDelivery, SaysWhenSkippingSuppliersKeptTheDefaults) {
  const auto unused = JobSeen().Unused({"bare.a=2"}, kProviders, true);
  ASSERT_EQ(unused.size(), 1u);
  EXPECT_EQ(unused[0].reason, "--skip-suppliers kept the provider's defaults");
}

TEST(OptionDelivery, SaysNothingWithoutOptions) {
  EXPECT_TRUE(JobSeen().Unused({}, kProviders, false).empty());
}

}  // namespace
}  // namespace app
