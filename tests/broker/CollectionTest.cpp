// Which providers the broker finds, and in which order it offers them the source.
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "BrokerTest.h"
#include "conduit/Ids.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::Held;
using conduit::test::MockCallObserver;
using conduit::test::MockProvider;
using conduit::test::ObserverScope;
using conduit::test::Operation;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::NiceMock;
using ::testing::Return;

constexpr int32 kMax = std::numeric_limits<int32>::max();
constexpr int32 kMin = std::numeric_limits<int32>::min();

class CollectionTest : public BrokerTest {
 protected:
  // Every provider declines and logs its name when asked, so the log shows the offering order.
  Held<NiceMock<MockProvider>> AddLoggingProvider(const std::string& name, int32 priority) {
    auto provider = AddProvider(name.c_str(), priority);
    // Declining makes the broker go on to the next provider, so one call logs them all. The name
    // is captured by value because the action outlives the parameter.
    ON_CALL(*provider, CanHandle(_, _)).WillByDefault([this, name](auto...) {
      offered_.push_back(name);
      return kFalse;
    });
    return provider;
  }

  // All logging providers decline, so the broker must come back with nothing.
  void HandleOnce() {
    OptionMap options;
    EXPECT_EQ(Broker().Handle(&Source(), options, kFalse), nullptr);
  }

  std::vector<std::string> offered_;
};

struct RankingCase {
  const char* name;
  std::vector<int32> priorities;  // in registry order; provider i is called "p<i>"
  std::vector<std::string> offered;
};

class Ranking : public CollectionTest, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(Ranking, OffersTheSourceHighestPriorityFirst) {
  // Holds the test's references to the providers until the call and the check are done.
  std::vector<Held<NiceMock<MockProvider>>> providers;
  for (std::size_t i = 0; i < GetParam().priorities.size(); ++i) {
    // Appended, not prepended: GCC 12 at -O3 falsely warns (-Wrestrict) on "p" + std::string&&.
    std::string name = "p";
    name += std::to_string(i);
    providers.push_back(AddLoggingProvider(name, GetParam().priorities[i]));
  }
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAreArray(GetParam().offered));
}

// No case repeats a priority, so each has exactly one right order. In the longest, 30 at index 8
// puts p8 first and -15 at index 11 puts p11 last.
INSTANTIATE_TEST_SUITE_P(
    Priorities, Ranking,
    ::testing::Values(
        RankingCase{"Mixed", {5, 10, -3}, {"p1", "p0", "p2"}},
        RankingCase{"AlreadyDescending", {10, 5, 0, -3}, {"p0", "p1", "p2", "p3"}},
        RankingCase{"Ascending", {-3, 0, 5, 10}, {"p3", "p2", "p1", "p0"}},
        RankingCase{"Int32Limits", {0, kMin, kMax}, {"p2", "p0", "p1"}},
        // A comparison by subtraction would overflow on each of these pairs.
        RankingCase{"LargestAboveNegative", {-1, kMax}, {"p1", "p0"}},
        RankingCase{"SmallestBelowPositive", {kMin, 1}, {"p1", "p0"}},
        RankingCase{"LimitsOnly", {kMin, kMax}, {"p1", "p0"}},
        RankingCase{"ManyMoreThanTheSortsSmallRun",
                    {3, 17, -8, 0, 25, 12, -1, 9, 30, 4, 21, -15, 7, 14, 2, 28, -6, 11, 19, 1},
                    {"p8",  "p15", "p4", "p10", "p18", "p1", "p13", "p5",  "p17", "p7",
                     "p12", "p9",  "p0", "p14", "p19", "p3", "p6",  "p16", "p2",  "p11"}}),
    [](const ::testing::TestParamInfo<RankingCase>& info) { return info.param.name; });

TEST_F(CollectionTest, EqualPrioritiesAreAllOfferedTheSource) {
  auto a = AddLoggingProvider("a", 1);
  auto b = AddLoggingProvider("b", 1);
  auto c = AddLoggingProvider("c", 1);
  HandleOnce();
  // The order among equals is left open; what counts is that none of them is lost.
  EXPECT_THAT(offered_, ::testing::UnorderedElementsAre("a", "b", "c"));
}

TEST_F(CollectionTest, AsksNoPriorityOfASingleProvider) {
  auto only = AddLoggingProvider("only", 4);
  // With one provider there is nothing to compare, so asking for its priority would be a needless
  // call into a plug-in.
  EXPECT_CALL(*only, GetPriority()).Times(0);
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAre("only"));
}

TEST_F(CollectionTest, WithoutProvidersAsksNothingOfTheSource) {
  // The source's position is touched for the sake of providers, so without any it must be left
  // alone.
  EXPECT_CALL(Source(), SetPosition(_, _)).Times(0);
  HandleOnce();
}

// The strangers stand before and between the real providers, so this also shows that collecting
// goes on after a service lacking the interface.
TEST_F(CollectionTest, LeavesOutServicesThatAreNoProviders) {
  AddStranger("stranger", conduit::kConduitProviderService);
  auto a = AddLoggingProvider("a", 1);
  AddStranger("another stranger", conduit::kConduitProviderService);
  auto b = AddLoggingProvider("b", 2);
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAre("b", "a"));
}

// Changes the registry once, right after the broker has been told the provider count for the
// n-th time.
class RegistryChange : public host::CallObserver {
 public:
  RegistryChange(int n, std::function<void()> change) : remaining_(n), change_(std::move(change)) {}
  void OnHostCall(const host::HostCallEvent& event) override {
    // Other events do not reach the decrement, so just the provider counts use up turns. With n =
    // 2 the first count finds 2 and the second finds 1 and fires. The counter is lowered before
    // the change runs, so a count caused by the change cannot fire it again.
    if (event.call == host::HostCall::kProviderCount &&
        event.service == conduit::kConduitProviderService && remaining_-- == 1) {
      change_();
    }
  }

 private:
  int remaining_;
  std::function<void()> change_;
};

// The broker is told 1, then "late" is listed. It fetches "a", is told 2, fetches "late" and stops
// when told 2 again. Sorting then puts the late one first.
TEST_F(CollectionTest, FindsAProviderListedWhileItCollects) {
  auto a = AddLoggingProvider("a", 1);
  Held<NiceMock<MockProvider>> late;
  RegistryChange change(1, [&] { late = AddLoggingProvider("late", 2); });
  // Declared after the change it points to, so the observer is removed before that object is
  // destroyed.
  ObserverScope observing(&change);
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAre("late", "a"));
}

// The list has room for the first count; a provider listed later makes it grow, and without
// memory for that the call throws and gives back every reference it took.
TEST_F(CollectionTest, ReleasesEveryProviderWhenGrowingForALateOneFails) {
  auto a = AddLoggingProvider("a", 1);
  Held<NiceMock<MockProvider>> late;
  std::optional<host::AllocationFailure> failure;
  // Told the first count, the broker has made its room; the late provider is listed then, and
  // memory runs out once the broker has been told the second count.
  RegistryChange listLate(1, [&] { late = AddLoggingProvider("late", 2); });
  NiceMock<MockCallObserver> observer;
  int counts = 0;
  ON_CALL(observer, OnHostCall(_)).WillByDefault([&](const host::HostCallEvent& event) {
    // Runs before the check below, so that listing the late provider, which needs memory itself,
    // happens while memory is still available.
    listLate.OnHostCall(event);
    if (event.call == host::HostCall::kProviderCount && ++counts == 2) {
      failure.emplace(1, host::FailureMode::kFromThenOn);
    }
  });
  // Taken before the call, as the level to which the count must return after the exception.
  const int32 references = a.References();
  {
    ObserverScope observing(&observer);
    OptionMap options;
    EXPECT_THROW(Broker().Handle(&Source(), options, kFalse), std::bad_alloc);
  }
  // Memory is available again before the remaining checks, which may allocate themselves.
  failure.reset();
  EXPECT_EQ(counts, 2);
  EXPECT_EQ(a.References(), references);
  EXPECT_EQ(late.References(), 1 + 1);  // the test's and the registry's
  // Collecting failed before any provider was offered the source.
  EXPECT_TRUE(offered_.empty());
}

// The broker is told 3 twice, and then "b" is removed, which moves "c" to index 1. The fetch of
// index 1 gives "c", and the next count of 2 ends the collecting.
TEST_F(CollectionTest, StopsAtTheCountOfProvidersLeftWhileItCollects) {
  auto a = AddLoggingProvider("a", 3);
  auto b = AddLoggingProvider("b", 2);
  auto c = AddLoggingProvider("c", 1);
  RegistryChange change(2, [&] { Registry().RemoveProvider(b.object.get()); });
  ObserverScope observing(&change);
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAre("a", "c"));
}

TEST_F(CollectionTest, SkipsAProviderThatIsGoneWhenFetched) {
  auto a = AddLoggingProvider("a", 1);
  auto b = AddLoggingProvider("b", 2);
  // The count says 2, but by the fetch of index 1 the registry answers nil.
  RegistryChange change(2, [&] { Registry().RemoveProvider(b.object.get()); });
  ObserverScope observing(&change);
  HandleOnce();
  EXPECT_THAT(offered_, ElementsAre("a"));
}

TEST_F(CollectionTest, ReadsTheCountBeforeEveryFetchFromARegistryFetchedForThatQuestion) {
  auto a = AddLoggingProvider("a", 1);
  auto b = AddLoggingProvider("b", 2);
  NiceMock<MockCallObserver> observer;
  std::vector<std::string> calls;
  ON_CALL(observer, OnHostCall(_)).WillByDefault([&](const host::HostCallEvent& event) {
    if (event.call == host::HostCall::kSessionQuery) calls.push_back("registry");
    if (event.call == host::HostCall::kProviderCount) calls.push_back("count");
    if (event.call == host::HostCall::kProviderFetch) calls.push_back("fetch");
  });
  // Releases made during setup are left out by taking the difference.
  const int32 registryReleases = Registry().GetReleaseCalls();
  {
    ObserverScope observing(&observer);
    HandleOnce();
  }
  // Each question needs its own query for the registry: two providers take three counts and two
  // fetches, so five queries. The last count is the one that ends the loop.
  EXPECT_THAT(calls, ElementsAre("registry", "count", "registry", "fetch", "registry", "count",
                                 "registry", "fetch", "registry", "count"));
  // One release for each of the five queries, so no reference to the registry is left behind.
  EXPECT_EQ(Registry().GetReleaseCalls() - registryReleases, 5);
}

// Without a session, or a session without a service registry, there is no provider to find.
enum class Missing { kSession, kServiceRegistry };

class WithoutRegistry : public CollectionTest,
                        public ::testing::WithParamInterface<std::tuple<Missing, Operation>> {};

TEST_P(WithoutRegistry, ActsAsIfNoProviderWereListed) {
  auto [missing, operation] = GetParam();
  auto provider = AddProvider("unreachable", 1);
  // The provider would accept, so a broker that still reached it would show by a result other than
  // the expected one.
  Accepts(*provider, operation);
  EXPECT_CALL(*provider, CanHandle(_, _)).Times(0);
  EXPECT_CALL(*provider, CanResolve(_, _, _)).Times(0);
  EXPECT_CALL(Source(), SetPosition(_, _)).Times(0);
  OptionMap options = conduit::test::ToOptions({{"kept", "yes"}});
  const int32 sourceReferences = SourceReferences();

  // Taken away only now, because adding the provider above needs the session's registry.
  if (missing == Missing::kSession) host::SetExecutionContextSession(nullptr);
  if (missing == Missing::kServiceRegistry) Session().SetAnswersServiceRegistry(false);
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(Call(operation, &Source(), options));
  // Put back right after the call, so that the checks and the teardown have a session again.
  host::SetExecutionContextSession(&Session());

  // With no provider, Resolve hands back the source itself with one new reference, held by result
  // here. The other two operations answer null.
  if (operation == Operation::kResolve) {
    EXPECT_EQ(result.get(), &Source());
    EXPECT_EQ(SourceReferences(), sourceReferences + 1);
  } else {
    EXPECT_EQ(result.get(), nullptr);
  }
  // The caller's options must come through unchanged, as there was no provider to add any.
  EXPECT_THAT(conduit::test::ToEntries(options), ElementsAre(std::pair("kept", "yes")));
}

// Two ways of missing times three operations make six cases, with names such as "NoSessionHandle".
INSTANTIATE_TEST_SUITE_P(Cases, WithoutRegistry,
                         ::testing::Combine(::testing::Values(Missing::kSession,
                                                              Missing::kServiceRegistry),
                                            ::testing::ValuesIn(conduit::test::kAllOperations)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Missing::kSession
                                                  ? "NoSession"
                                                  : "NoServiceRegistry") +
                                  conduit::test::NameOf(std::get<1>(info.param));
                         });

}  // namespace
