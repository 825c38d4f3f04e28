/*
 * Runs a program once as a child process, reporting its exit status, wall time, peak memory and
 * both output streams, and takes the median of a set of figures. Run points the child's streams at
 * two temporary files, waits for the child to end, and only then reads them back. With a pipe, a
 * child that writes a lot would block once it was full, as nothing reads until the child has
 * ended.
 */
#include "Measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

extern char** environ;

namespace conduit::bench {
namespace {

// A file of this process's own that the child writes one of its streams to.
class CaptureFile {
 public:
  CaptureFile() {
    char name[] = "/tmp/conduit-startup-XXXXXX";
    fd_ = mkstemp(name);
    // The name goes at once; the open descriptor keeps the data alive until the destructor closes
    // it.
    if (fd_ >= 0) unlink(name);
  }
  ~CaptureFile() {
    if (fd_ >= 0) close(fd_);
  }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;
  int fd() const { return fd_; }
  std::string Text() const {
    std::string text;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
      // The child's writes moved the file offset that its duplicated descriptor shares with fd_;
      // pread ignores that offset, so reading starts at byte 0 without a seek.
      const ssize_t got = pread(fd_, buffer, sizeof buffer, at);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
    return text;
  }

 private:
  int fd_ = -1;
};

}  // namespace

Measured Run(const std::string& program, const std::vector<std::string>& arguments) {
  Measured measured;
  const CaptureFile output, errors;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output.fd(), 1);
  posix_spawn_file_actions_adddup2(&actions, errors.fd(), 2);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    measured.errors = program + ": cannot start it";
    return measured;
  }
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait before the child ends, so EINTR waits again.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  measured.wall = std::chrono::steady_clock::now() - start;
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  measured.peakKilobytes = usage.ru_maxrss;
  measured.output = output.Text();
  measured.errors = errors.Text();
  return measured;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // Four sorted values give middle 2 and the mean of entries 1 and 2; three give entry 1.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace conduit::bench
