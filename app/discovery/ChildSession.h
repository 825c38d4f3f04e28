#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/ChildProcess.h"

namespace app {

// A child process that the parent talks with while it runs: what the parent writes goes to the
// child's standard input, and its standard output is read as it comes. Its standard error goes
// nowhere. Nothing that the child does can end this process; on POSIX systems the thread that
// writes must block SIGPIPE, so that a child that no longer reads fails the write instead.
class ChildSession {
 public:
  using Clock = std::chrono::steady_clock;

  // Nil, with the reason, when the child cannot be started.
  static std::unique_ptr<ChildSession> Start(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             std::string& reason);
  // Kills the child if it still runs.
  ~ChildSession();
  ChildSession(const ChildSession&) = delete;
  ChildSession& operator=(const ChildSession&) = delete;

  // Writes all of `text` to the child's input; false when the child no longer reads it.
  bool Write(std::string_view text);
  // Closes the child's input, so that it reads its end.
  void CloseInput();

  enum class Read { kSome, kEnded, kWaited };
  // Appends what the child wrote to `output`, waiting until `until` for something to come;
  // kEnded once its output is closed (it ended), kWaited when nothing came in time.
  Read ReadSome(std::string& output, Clock::time_point until);

  // How the child ended, once it did or `until` passed, when it is killed (kTimedOut).
  ChildOutcome Wait(Clock::time_point until);
  // Kills the child now.
  void Kill();

 private:
  struct State;
  explicit ChildSession(std::unique_ptr<State> state) noexcept;
  std::unique_ptr<State> state_;
};

}  // namespace app
