// The side-by-side benchmark. Before any figure, every group's sides are run once for their
// answers (and, for the broker, the calls they made and the references they left): a group
// whose sides differ stops the run. Then either Google Benchmark times every side, or, with
// --callgrind=CALLS, each side runs CALLS calls with callgrind counting (see callgrind.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Cases.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CONDUIT_HAVE_CALLGRIND 1
#endif

namespace conduit::bench {

// The list is built on the first call, so code that adds cases before main runs finds it ready,
// whatever order the source files are initialised in.
std::vector<Case>& AllCases() {
  static std::vector<Case> cases;
  return cases;
}

#if defined(CONDUIT_HAVE_CALLGRIND)
// The macro flips collection instead of setting it, so the two calls must come in pairs. Were
// collection on at the start, everything but the measured calls would be counted.
void Meter::StartCounting() { CALLGRIND_TOGGLE_COLLECT; }
void Meter::StopCounting() { CALLGRIND_TOGGLE_COLLECT; }
#else
void Meter::StartCounting() {}
void Meter::StopCounting() {}
#endif

namespace {

std::string NameOf(const Case& c) { return c.group + "/" + c.side; }

// The cases in groups, the module first in each, groups in the order they were added.
std::vector<std::vector<const Case*>> Groups(const std::regex& filter) {
  std::vector<std::vector<const Case*>> groups;
  std::map<std::string, std::size_t> index;
  for (const Case& c : AllCases()) {
    if (!std::regex_search(c.group, filter)) continue;
    // The index is taken before the group is added: the third new name maps to 2, and then the
    // list grows to three. A known name keeps its index and adds no group.
    auto [at, added] = index.emplace(c.group, groups.size());
    if (added) groups.emplace_back();
    groups[at->second].push_back(&c);
  }
  for (auto& group : groups) {
    // The partition is stable, so the other sides keep the order they were added in. The front of
    // each group is the reference that SameAnswers compares with.
    std::stable_partition(group.begin(), group.end(),
                          [](const Case* c) { return c->side == "module"; });
  }
  return groups;
}

// Goes on after a difference, so one run reports every side that disagrees with its group's front.
bool SameAnswers(const std::vector<std::vector<const Case*>>& groups, bool print) {
  bool same = true;
  for (const auto& group : groups) {
    std::vector<std::string> expected;
    for (const Case* c : group) {
      Meter meter = Meter::ForAnswers();
      c->run(meter);
      if (c == group.front()) {
        expected = meter.Answers();
        if (print) {
          std::printf("%s\n", c->group.c_str());
          for (const std::string& line : expected) std::printf("  %s\n", line.c_str());
        }
        continue;
      }
      const std::vector<std::string>& answers = meter.Answers();
      if (answers == expected) continue;
      same = false;
      // Counts from 0 to the first line that differs. If one list is the start of the other, it
      // stops at the shorter one's end: three expected lines against the first two of them give 2,
      // and the side's line is printed as "(nothing)".
      std::size_t at = 0;
      while (at < answers.size() && at < expected.size() && answers[at] == expected[at]) ++at;
      std::fprintf(stderr, "%s: %s differs from %s at line %zu:\n  %s\n  %s\n", c->group.c_str(),
                   c->side.c_str(), group.front()->side.c_str(), at,
                   at < expected.size() ? expected[at].c_str() : "(nothing)",
                   at < answers.size() ? answers[at].c_str() : "(nothing)");
    }
  }
  return same;
}

int RunUnderCallgrind(const std::vector<std::vector<const Case*>>& groups, long calls) {
#if defined(CONDUIT_HAVE_CALLGRIND)
  if (!RUNNING_ON_VALGRIND) {
    std::fprintf(stderr, "--callgrind needs valgrind --tool=callgrind --collect-atstart=no\n");
    return 2;
  }
  for (const auto& group : groups) {
    for (const Case* c : group) {
      // Heavier cases run fewer calls, but at least one: with 1000 calls, a weight of 300 gives 3
      // and a weight of 5000 gives 1. The meter then rounds up to whole cycles, so 3 calls over a
      // cycle of 8 become 8.
      Meter meter = Meter::ForCallgrind(std::max(1L, calls / c->callgrindWeight));
      c->run(meter);
      const std::string name = NameOf(*c);
      // Writes the counts under this side's name and sets them back to zero, so the next side
      // starts afresh.
      CALLGRIND_DUMP_STATS_AT(name.c_str());
      // Prints the calls really made, after rounding, since the dumped totals must be divided by
      // that number.
      std::printf("%s\t%lld\t%.4f\n", name.c_str(), static_cast<long long>(meter.Calls()),
                  meter.AllocationsPerCall());
    }
  }
  return 0;
#else
  (void)groups;
  (void)calls;
  std::fprintf(stderr, "built without valgrind/callgrind.h: install valgrind and rebuild\n");
  return 2;
#endif
}

}  // namespace
}  // namespace conduit::bench

int main(int argc, char** argv) {
  using namespace conduit::bench;
  long callgrindCalls = 0;
  bool answersOnly = false;
  bool printAnswers = false;
  std::string filter;
  // Collects the program name and the arguments not known here, which go on to Google Benchmark.
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--callgrind=", 12) == 0) {
      callgrindCalls = std::atol(argv[i] + 12);
    } else if (std::strcmp(argv[i], "--answers-only") == 0) {
      answersOnly = true;
    } else if (std::strcmp(argv[i], "--print-answers") == 0) {
      answersOnly = printAnswers = true;
    } else if (std::strncmp(argv[i], "--groups=", 9) == 0) {
      filter = argv[i] + 9;
    } else {
      rest.push_back(argv[i]);
    }
  }
  // The pattern may match anywhere in a group's name, and sides are not looked at, so a group is
  // kept or dropped whole. Without --groups the empty pattern matches every group.
  const auto groups = Groups(std::regex(filter));
  if (!SameAnswers(groups, printAnswers)) {
    std::fprintf(stderr, "the sides disagree: no figures\n");
    return 1;
  }
  std::size_t sides = 0;
  for (const auto& group : groups) sides += group.size();
  std::fprintf(stderr, "answers agree: %zu groups, %zu sides\n", groups.size(), sides);
  if (answersOnly) return 0;
  if (callgrindCalls > 0) return RunUnderCallgrind(groups, callgrindCalls);

  for (const auto& group : groups) {
    for (const Case* c : group) {
      // Google Benchmark may call this several times while it settles the number of iterations, so
      // each call makes its own meter. The captured pointer leads into the AllCases list, which
      // must not grow any more.
      benchmark::RegisterBenchmark(NameOf(*c).c_str(), [c](benchmark::State& state) {
        Meter meter = Meter::ForBenchmark(state);
        c->run(meter);
      });
    }
  }
  int benchmarkArgc = static_cast<int>(rest.size());
  benchmark::Initialize(&benchmarkArgc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
