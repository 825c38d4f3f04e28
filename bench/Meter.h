#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Describe.h"
#include "host/application/Ledger.h"

namespace conduit::bench {

// Runs one side of a case. Every case calls Repeat exactly once, with the number of distinct
// calls it cycles through and the call itself, `once(i)` for the i-th of them. The meter then
// either collects the answers of one full cycle, for the checks, or repeats the call under
// Google Benchmark or under callgrind.
class Meter {
 public:
  enum class Mode { kAnswers, kBenchmark, kCallgrind };

  static Meter ForAnswers() { return Meter(Mode::kAnswers, nullptr, 0); }
  static Meter ForBenchmark(benchmark::State& state) { return Meter(Mode::kBenchmark, &state, 0); }
  // `calls` is rounded up to whole cycles.
  static Meter ForCallgrind(std::int64_t calls) { return Meter(Mode::kCallgrind, nullptr, calls); }

  template <class Once>
  void Repeat(std::size_t cycle, Once once) {
    switch (mode_) {
      case Mode::kAnswers:
        for (std::size_t i = 0; i < cycle; ++i) answers_.push_back(Describe(once(i)));
        break;
      case Mode::kBenchmark:
        Benchmark(cycle, once);
        break;
      case Mode::kCallgrind:
        Callgrind(cycle, once);
        break;
    }
  }

  bool CollectsAnswers() const { return mode_ == Mode::kAnswers; }
  // Adds to the answers what the side saw besides them, such as the calls it made.
  void Note(std::string line) { answers_.push_back(std::move(line)); }
  const std::vector<std::string>& Answers() const { return answers_; }
  std::int64_t Calls() const { return calls_; }
  // Host allocations made by the measured calls, per call.
  double AllocationsPerCall() const { return allocationsPerCall_; }

 private:
  Meter(Mode mode, benchmark::State* state, std::int64_t calls)
      : mode_(mode), state_(state), calls_(calls) {}

  template <class Once>
  void Benchmark(std::size_t cycle, Once& once) {
    std::size_t i = 0;
    const std::int64_t before = host::Ledger::TotalAllocations();
    for (auto _ : *state_) {
      benchmark::DoNotOptimize(once(i));
      if (++i == cycle) i = 0;
    }
    calls_ = static_cast<std::int64_t>(state_->iterations());
    Count(before);
    state_->counters["host_allocs"] = allocationsPerCall_;
  }

  template <class Once>
  void Callgrind(std::size_t cycle, Once& once) {
    const auto cycles = static_cast<std::int64_t>((calls_ + cycle - 1) / cycle);
    calls_ = cycles * static_cast<std::int64_t>(cycle);
    // One cycle first, outside the count, as Google Benchmark's first runs are.
    for (std::size_t i = 0; i < cycle; ++i) benchmark::DoNotOptimize(once(i));
    const std::int64_t before = host::Ledger::TotalAllocations();
    StartCounting();
    for (std::int64_t c = 0; c < cycles; ++c) {
      for (std::size_t i = 0; i < cycle; ++i) benchmark::DoNotOptimize(once(i));
    }
    StopCounting();
    Count(before);
  }

  void Count(std::int64_t before) {
    allocationsPerCall_ = calls_ > 0
                              ? static_cast<double>(host::Ledger::TotalAllocations() - before) /
                                    static_cast<double>(calls_)
                              : 0.0;
  }

  // Callgrind counts instructions only between these two (it runs with --collect-atstart=no).
  static void StartCounting();
  static void StopCounting();

  Mode mode_;
  benchmark::State* state_;
  std::int64_t calls_;
  double allocationsPerCall_ = 0.0;
  std::vector<std::string> answers_;
};

}  // namespace conduit::bench
