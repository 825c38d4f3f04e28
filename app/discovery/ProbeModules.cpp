#include "discovery/ProbeModules.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "discovery/ChildSession.h"
#include "discovery/PathText.h"
#include "discovery/ProbeProtocol.h"

#if !defined(_WIN32)
#include <pthread.h>
#include <signal.h>
#endif

namespace app {
namespace {

using Clock = ChildSession::Clock;

// Fewer modules than this per child are not worth a child of their own: starting one costs
// more than probing a few small modules.
constexpr std::size_t kModulesPerChild = 4;
// Children whose module takes long may exceed the jobs by this many, so that modules that hang
// wait side by side.
constexpr unsigned kMostStalled = 16;

// "2 s", "1.5 s".
std::string Seconds(std::chrono::milliseconds time) {
  char text[32];
  if (time.count() % 1000 == 0) {
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(time.count() / 1000));
  } else {
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(time.count()) / 1000.0);
  }
  return text;
}

ProbeResult Failed(std::string reason) { return {false, std::move(reason), {}}; }

ProbeResult FromAnswer(const ProbeAnswer& answer) {
  if (answer.error) return Failed(*answer.error);
  if (answer.implementations.empty()) return Failed("the probe's answer cannot be read");
  return {true, {}, answer.implementations};
}

// The modules still to probe, and the places among the jobs. A worker holds a place while it
// probes; it gives it up while a module keeps it waiting long, and then takes one again only if
// one is free.
class Pool {
 public:
  Pool(std::size_t modules, unsigned jobs) : modules_(modules), jobs_(jobs) {}

  // The next module for a worker; nothing when there is none left, or the worker gave its place
  // up and finds none free, and should end.
  std::optional<std::size_t> Next(bool& placed) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (next_ >= modules_) return std::nullopt;
    if (!placed) {
      if (placed_ >= jobs_) return std::nullopt;
      placed = true;
      ++placed_;
    }
    return next_++;
  }

  void GiveUpPlace(bool& placed) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (!placed) return;
    placed = false;
    --placed_;
    changed_.notify_all();
  }

  void Ended(bool placed) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (placed) --placed_;
    --live_;
    changed_.notify_all();
  }

  // Starts a worker with `start` whenever a place is free and modules are left, until every
  // worker has ended. False when not even the first could start.
  template <class Start>
  bool Run(Start start) {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      while (placed_ < jobs_ && next_ < modules_ && live_ < jobs_ + kMostStalled) {
        ++placed_;
        ++live_;
        try {
          start();
        } catch (const std::system_error&) {
          --placed_;
          --live_;
          if (live_ == 0) return false;
          break;
        }
      }
      if (live_ == 0) return true;
      changed_.wait(guard);
    }
  }

  // The modules that no worker took.
  std::size_t Left() const { return next_; }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  const std::size_t modules_;
  const unsigned jobs_;
  std::size_t next_ = 0;
  unsigned placed_ = 0;
  unsigned live_ = 0;
};

// One thread of the probing: it runs children one after another, each probing the modules that
// it takes from the pool, and sees to it that every verdict it records is one that stands.
class Worker {
 public:
  Worker(const std::vector<std::string>& modules, const ProbeSettings& settings,
         std::vector<ProbeResult>& results, Pool& pool)
      : modules_(modules), settings_(settings), results_(results), pool_(pool) {}

  void Run() {
#if !defined(_WIN32)
    // A child that dies fails the write of the next module instead of ending this process.
    sigset_t broken;
    sigemptyset(&broken);
    sigaddset(&broken, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &broken, nullptr);
#endif
    Batch([this] { return pool_.Next(placed_); });
    pool_.Ended(placed_);
  }

 private:
  enum class Asked { kAnswered, kTimedOut, kDied };

  std::vector<std::string> Arguments() const { return {"--probe"}; }

  // Waits for what the child writes until `deadline`; a module that takes long gives the place
  // up once.
  ChildSession::Read ReadFor(ChildSession& child, std::string& output, Clock::time_point started,
                             Clock::time_point deadline) {
    const Clock::time_point stall =
        started + std::min<Clock::duration>(settings_.limit / 16, std::chrono::seconds(1));
    for (;;) {
      const bool waitForStall = placed_ && stall < deadline;
      const ChildSession::Read read = child.ReadSome(output, waitForStall ? stall : deadline);
      if (read != ChildSession::Read::kWaited) return read;
      if (Clock::now() >= deadline) return read;
      if (Clock::now() >= stall) pool_.GiveUpPlace(placed_);
    }
  }

  // Hands the child the module at `position` of its list and waits for its answer.
  Asked Ask(ChildSession& child, std::size_t module, std::size_t position, std::string& output,
            ProbeAnswer& answer) {
    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline = started + settings_.limit;
    std::string path = modules_[module];
    path += kModuleEnd;
    if (!child.Write(path)) return Asked::kDied;
    for (;;) {
      for (ReadAnswer read = TakeAnswer(output); read.whole; read = TakeAnswer(output)) {
        if (read.answer && read.answer->module == position) {
          answer = std::move(*read.answer);
          return Asked::kAnswered;
        }
      }
      switch (ReadFor(child, output, started, deadline)) {
        case ChildSession::Read::kSome:
          break;
        case ChildSession::Read::kEnded:
          return Asked::kDied;
        case ChildSession::Read::kWaited:
          return Asked::kTimedOut;
      }
    }
  }

  // Whether the child ends cleanly, at the end of its list, within the limit. Its answers are
  // all in: its end is waited for, not the end of its output, which a process that a module
  // started may hold open.
  bool EndsCleanly(ChildSession& child) {
    child.CloseInput();
    const ChildOutcome outcome = child.Wait(Clock::now() + settings_.limit);
    return outcome.ending == ChildOutcome::Ending::kExited && outcome.code == 0;
  }

  // Probes the modules that `next` gives in children of up to `batch` modules each.
  template <class Next>
  void Batch(Next next) {
    std::unique_ptr<ChildSession> child;
    std::vector<std::size_t> answered;
    std::string output;
    const auto restart = [&] {
      child.reset();
      answered.clear();
      output.clear();
    };
    const auto finish = [&] {
      if (child && !EndsCleanly(*child)) Split(answered);
      restart();
    };
    while (const std::optional<std::size_t> module = next()) {
      if (!child) {
        std::string reason;
        child = ChildSession::Start(PathToUtf8(settings_.program), Arguments(), reason);
        if (!child) {
          results_[*module] = Failed("it could not be probed: " + reason);
          continue;
        }
      }
      ProbeAnswer answer;
      switch (Ask(*child, *module, answered.size(), output, answer)) {
        case Asked::kAnswered:
          results_[*module] = FromAnswer(answer);
          answered.push_back(*module);
          if (answered.size() >= settings_.batch) finish();
          break;
        case Asked::kTimedOut: {
          results_[*module] =
              Failed("it did not answer the probe within " + Seconds(settings_.limit));
          const std::vector<std::size_t> before = answered;
          restart();
          Recheck(before);
          break;
        }
        case Asked::kDied: {
          const std::vector<std::size_t> before = answered;
          restart();
          results_[*module] = Alone(*module);
          Recheck(before);
          break;
        }
      }
    }
    finish();
  }

  // Probes `group` again, in a child of its own when it is more than one module.
  void Recheck(const std::vector<std::size_t>& group) {
    if (group.size() == 1) {
      results_[group.front()] = Alone(group.front());
      return;
    }
    std::size_t at = 0;
    Batch([&]() -> std::optional<std::size_t> {
      if (at >= group.size()) return std::nullopt;
      return group[at++];
    });
  }

  // The modules of a child that ended badly after their answers: in halves, so that the module
  // that ends a child is alone at last.
  void Split(const std::vector<std::size_t>& group) {
    if (group.size() <= 1) {
      Recheck(group);
      return;
    }
    const auto middle = group.begin() + static_cast<std::ptrdiff_t>(group.size() / 2);
    Recheck({group.begin(), middle});
    Recheck({middle, group.end()});
  }

  // The module in a child of its own, whose whole life the limit bounds, as its verdict.
  ProbeResult Alone(std::size_t module) {
    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline = started + settings_.limit;
    std::string reason;
    const auto child = ChildSession::Start(PathToUtf8(settings_.program), Arguments(), reason);
    if (!child) return Failed("it could not be probed: " + reason);
    std::string output;
    if (child->Write(modules_[module] + kModuleEnd)) child->CloseInput();
    ChildSession::Read read;
    while ((read = ReadFor(*child, output, started, deadline)) == ChildSession::Read::kSome) {
    }
    const ChildOutcome outcome =
        read == ChildSession::Read::kEnded ? child->Wait(deadline) : ChildOutcome{};
    if (read == ChildSession::Read::kWaited || outcome.ending == ChildOutcome::Ending::kTimedOut) {
      return Failed("it did not answer the probe within " + Seconds(settings_.limit));
    }
    switch (outcome.ending) {
      case ChildOutcome::Ending::kNotStarted:
        return Failed("it could not be probed: " + outcome.reason);
      case ChildOutcome::Ending::kCrashed:
        return Failed("it crashed the probe: " + DescribeCrash(outcome.code));
      case ChildOutcome::Ending::kExited:
      case ChildOutcome::Ending::kTimedOut:
        break;
    }
    std::optional<ProbeAnswer> answer;
    for (ReadAnswer line = TakeAnswer(output); line.whole; line = TakeAnswer(output)) {
      if (line.answer && line.answer->module == 0) answer = std::move(line.answer);
    }
    if (!answer) {
      return Failed("the probe ended with exit status " + std::to_string(outcome.code) +
                    " before it answered (the module ended it)");
    }
    if (!answer->error && outcome.code != 0) return Failed("the probe's answer cannot be read");
    return FromAnswer(*answer);
  }

  const std::vector<std::string>& modules_;
  const ProbeSettings& settings_;
  std::vector<ProbeResult>& results_;
  Pool& pool_;
  bool placed_ = true;
};

}  // namespace

std::vector<ProbeResult> ProbeModules(const std::vector<std::string>& modules,
                                      const ProbeSettings& settings) {
  std::vector<ProbeResult> results(modules.size());
  if (modules.empty()) return results;
  const std::size_t worthChildren = (modules.size() + kModulesPerChild - 1) / kModulesPerChild;
  const auto jobs =
      static_cast<unsigned>(std::clamp<std::size_t>(worthChildren, 1, std::max(1u, settings.jobs)));
  Pool pool(modules.size(), jobs);
  std::vector<std::unique_ptr<Worker>> workers;
  // Declared after the workers, so that every thread is joined before they go, however this
  // returns.
  std::vector<std::jthread> threads;
  const bool started = pool.Run([&] {
    workers.push_back(std::make_unique<Worker>(modules, settings, results, pool));
    Worker* worker = workers.back().get();
    threads.emplace_back([worker] { worker->Run(); });
  });
  for (std::jthread& thread : threads) thread.join();
  if (!started) {
    for (std::size_t i = pool.Left(); i < modules.size(); ++i) {
      results[i] = Failed("it could not be probed: no thread to probe it with");
    }
  }
  return results;
}

}  // namespace app
