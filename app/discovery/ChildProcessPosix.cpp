#if !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include "discovery/ChildProcess.h"

#include "discovery/ChildPlumbing.h"

extern char** environ;

namespace app {
namespace {

using plumbing::SpawnActions;
using plumbing::TakeEnding;

using Clock = std::chrono::steady_clock;

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseReadEnd();
    CloseWriteEnd();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Open() const noexcept { return fds_[0] >= 0; }
  int ReadEnd() const noexcept { return fds_[0]; }
  int WriteEnd() const noexcept { return fds_[1]; }
  void CloseReadEnd() noexcept { Close(fds_[0]); }
  void CloseWriteEnd() noexcept { Close(fds_[1]); }

 private:
  static void Close(int& fd) noexcept {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fds_[2];
};

// Milliseconds left before `deadline`, for poll; -1 without one.
int Remaining(const Clock::time_point* deadline) {
  if (!deadline) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Writes `input` to the child beside the reading of its output, so that neither waits for the
// other, and closes the pipe after it. A child that ends before it read all is no fault of
// ours: SIGPIPE is blocked in this thread alone, and the write answers EPIPE instead.
std::jthread Feed(Pipe& pipe, const std::string& input) {
  return std::jthread([&pipe, &input] {
    sigset_t broken;
    sigemptyset(&broken);
    sigaddset(&broken, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &broken, nullptr);
    for (std::size_t written = 0; written < input.size();) {
      const ssize_t put = write(pipe.WriteEnd(), input.data() + written, input.size() - written);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      written += static_cast<std::size_t>(put);
    }
    pipe.CloseWriteEnd();
  });
}

void Kill(pid_t pid, ChildOutcome& outcome) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.ending = ChildOutcome::Ending::kTimedOut;
}

}  // namespace

ChildOutcome RunChild(const ChildRequest& request) {
  ChildOutcome outcome;
  Pipe output;
  if (!output.Open()) {
    outcome.reason = std::string("no pipe: ") + std::strerror(errno);
    return outcome;
  }
  Pipe input;
  if (!request.input.empty() && !input.Open()) {
    outcome.reason = std::string("no pipe: ") + std::strerror(errno);
    return outcome;
  }
  SpawnActions actions;
  if (request.input.empty()) {
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(actions.get(), input.ReadEnd(), 0);
  }
  posix_spawn_file_actions_adddup2(actions.get(), output.WriteEnd(), 1);
  if (request.keepErrors) {
    posix_spawn_file_actions_adddup2(actions.get(), output.WriteEnd(), 2);
  } else {
    posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(request.program.c_str()));
  for (const std::string& argument : request.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (const int failed = posix_spawn(&pid, request.program.c_str(), actions.get(), nullptr,
                                     argv.data(), environ)) {
    outcome.reason = request.program + ": " + std::strerror(failed);
    return outcome;
  }
  output.CloseWriteEnd();
  input.CloseReadEnd();
  // Declared after the pipe, so that it is joined before the pipe is closed on every return.
  const std::jthread feeder = request.input.empty() ? std::jthread() : Feed(input, request.input);

  const Clock::time_point deadline = Clock::now() + request.limit;
  const Clock::time_point* limit = request.limit.count() > 0 ? &deadline : nullptr;
  char buffer[4096];
  for (;;) {
    pollfd ready{output.ReadEnd(), POLLIN, 0};
    const int polled = poll(&ready, 1, Remaining(limit));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      Kill(pid, outcome);
      return outcome;
    }
    const ssize_t got = read(output.ReadEnd(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  }

  // Its output is closed; it may still run, so the limit holds for its end too.
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, limit ? WNOHANG : 0);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      outcome.reason = std::string("lost the child: ") + std::strerror(errno);
      return outcome;
    }
    if (ended == 0) {
      if (Remaining(limit) == 0) {
        Kill(pid, outcome);
        return outcome;
      }
      const timespec pause{0, 2'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  TakeEnding(status, outcome);
  return outcome;
}

std::string DescribeCrash(unsigned code) {
  const int signal = static_cast<int>(code);
  const char* abbreviation = sigabbrev_np(signal);
  const char* description = strsignal(signal);
  std::string text = "signal " + std::to_string(signal);
  if (abbreviation) {
    text += std::string(" (SIG") + abbreviation +
            (description ? std::string(", ") + description : "") + ")";
  }
  return text;
}

}  // namespace app

#endif
