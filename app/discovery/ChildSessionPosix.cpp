/*
 * Starts a child with posix_spawn, one pipe on its standard input and another on its standard
 * output, and follows it by its process ID. Reads wait in poll up to the caller's deadline, while
 * the child's end is asked for with waitpid in short steps. The ID may be used only until the
 * child is reaped, so Wait, Kill and the destructor share one flag for that.
 */
#if !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "discovery/ChildSession.h"

#include "discovery/ChildPlumbing.h"

extern char** environ;

namespace app {
namespace {

using plumbing::FileDescriptor;
using plumbing::SpawnActions;
using plumbing::TakeEnding;

bool OpenPipe(FileDescriptor& readEnd, FileDescriptor& writeEnd) {
  int fds[2];
  // Close-on-exec keeps the parent's ends out of the child, which would never read the end of its
  // input if it held the write end itself. The copies that dup2 makes in Start do not carry the
  // flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  *readEnd.Receive() = fds[0];
  *writeEnd.Receive() = fds[1];
  return true;
}

// Milliseconds left until `until`, for poll.
int Remaining(ChildSession::Clock::time_point until) {
  // Rounded up, so that 0.3 ms left waits 1 ms instead of making poll return at once; a deadline
  // in the past gives 0, which still picks up what is there.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(until - ChildSession::Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

}  // namespace

struct ChildSession::State {
  pid_t pid = 0;
  // Set once waitpid has collected the child or failed for good: from then on the ID may belong to
  // another process.
  bool reaped = false;
  FileDescriptor input;   // the write end of the child's standard input
  FileDescriptor output;  // the read end of its standard output
};

ChildSession::ChildSession(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}

std::unique_ptr<ChildSession> ChildSession::Start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::string& reason) {
  auto state = std::make_unique<State>();
  FileDescriptor inputRead, outputWrite;
  if (!OpenPipe(inputRead, state->input) || !OpenPipe(state->output, outputWrite)) {
    reason = std::string("no pipe: ") + std::strerror(errno);
    return nullptr;
  }
  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.get(), inputRead.get(), 0);
  posix_spawn_file_actions_adddup2(actions.get(), outputWrite.get(), 1);
  posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The error number is the return value; errno is not set.
  if (const int failed =
          posix_spawn(&state->pid, program.c_str(), actions.get(), nullptr, argv.data(), environ)) {
    reason = program + ": " + std::strerror(failed);
    return nullptr;
  }
  // Made only after the spawn: with no child the destructor would call kill with 0, which signals
  // the parent's own process group.
  return std::unique_ptr<ChildSession>(new ChildSession(std::move(state)));
}

ChildSession::~ChildSession() {
  if (!state_->reaped) Kill();
}

bool ChildSession::Write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(state_->input.get(), text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

void ChildSession::CloseInput() { state_->input.Close(); }

ChildSession::Read ChildSession::ReadSome(std::string& output, Clock::time_point until) {
  if (state_->output.get() < 0) return Read::kEnded;
  for (;;) {
    pollfd ready{state_->output.get(), POLLIN, 0};
    const int polled = poll(&ready, 1, Remaining(until));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return Read::kWaited;
    char buffer[4096];
    // A hang-up without data also wakes poll; read then returns 0, the end of the output.
    const ssize_t got = read(state_->output.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      state_->output.Close();
      return Read::kEnded;
    }
    output.append(buffer, static_cast<std::size_t>(got));
    return Read::kSome;
  }
}

ChildOutcome ChildSession::Wait(Clock::time_point until) {
  ChildOutcome outcome;
  if (state_->reaped) {
    outcome.reason = "the child was ended already";
    return outcome;
  }
  int status = 0;
  for (;;) {
    // Asked before the clock is looked at, so a child that has ended is reported as such even when
    // `until` has passed.
    const pid_t ended = waitpid(state_->pid, &status, WNOHANG);
    if (ended == state_->pid) break;
    if (ended < 0 && errno != EINTR) {
      state_->reaped = true;
      outcome.reason = std::string("lost the child: ") + std::strerror(errno);
      return outcome;
    }
    if (ended == 0) {
      if (Clock::now() >= until) {
        Kill();
        outcome.ending = ChildOutcome::Ending::kTimedOut;
        return outcome;
      }
      // It is waited for once it is ending (its output closed, or its input): a short pause.
      const timespec pause{0, 500'000};
      nanosleep(&pause, nullptr);
    }
  }
  state_->reaped = true;
  TakeEnding(status, outcome);
  return outcome;
}

void ChildSession::Kill() {
  if (state_->reaped) return;
  // A child that ended but is not reaped keeps its ID, so the signal cannot reach another process.
  // The wait below then leaves no zombie.
  kill(state_->pid, SIGKILL);
  int status = 0;
  while (waitpid(state_->pid, &status, 0) < 0 && errno == EINTR) {
  }
  state_->reaped = true;
}

}  // namespace app

#endif
