#include "validate/Watchdog.h"

#include <cstdio>

#include "validate/Threads.h"

namespace app::validate {
namespace {

// The status of a child that a hang ended; the parent reads the finding, not the status.
constexpr int kEndedByWatchdog = 3;

std::string Seconds(std::chrono::milliseconds time) {
  const double seconds = static_cast<double>(time.count()) / 1000.0;
  char text[32];
  std::snprintf(text, sizeof text, time.count() % 1000 == 0 ? "%.0f s" : "%.1f s", seconds);
  return text;
}

}  // namespace

Watchdog::Watchdog(Protocol& protocol, std::chrono::milliseconds limit)
    : protocol_(protocol), limit_(limit), thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

// A call made inside a watched one (an object made while a broker call runs) is part of it.
Watchdog::Guard::Guard(Watchdog& watchdog, const std::string& what) : watchdog_(watchdog) {
  {
    const std::lock_guard lock(watchdog_.mutex_);
    if (watchdog_.depth_++ > 0) return;
    ++watchdog_.call_;
    watchdog_.what_ = what;
    watchdog_.deadline_ = std::chrono::steady_clock::now() + watchdog_.limit_;
  }
  watchdog_.changed_.notify_one();
}

Watchdog::Guard::~Guard() {
  {
    const std::lock_guard lock(watchdog_.mutex_);
    if (--watchdog_.depth_ > 0) return;
    ++watchdog_.call_;
  }
  watchdog_.changed_.notify_one();
}

void Watchdog::Watch() {
  Threads::MarkWatchdog();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (call_ % 2 == 0) {
      changed_.wait(lock);
      continue;
    }
    const std::uint64_t watched = call_;
    if (changed_.wait_until(lock, deadline_, [&] { return stopping_ || call_ != watched; }))
      continue;
    protocol_.ReportFinal(what_ + " did not return within " + Seconds(limit_) +
                          ": a plug-in must not hang");
    // The hung plug-in still runs on the main thread.
    Protocol::EndNow(kEndedByWatchdog);
  }
}

}  // namespace app::validate
