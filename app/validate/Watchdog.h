#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "validate/Protocol.h"

namespace app::validate {

// Ends the child process when one call of a plug-in takes longer than the limit, after telling
// the parent which call it was: a hang is a finding of the check that made the call.
class Watchdog {
 public:
  Watchdog(Protocol& protocol, std::chrono::milliseconds limit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Watches the call `what` until the guard ends.
  class Guard {
   public:
    Guard(Watchdog& watchdog, const std::string& what);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    Watchdog& watchdog_;
  };

 private:
  void Watch();

  Protocol& protocol_;
  const std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::uint64_t call_ = 0;  // counts the calls; odd while one runs
  int depth_ = 0;           // of the guards alive
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

}  // namespace app::validate
