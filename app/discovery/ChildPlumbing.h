#pragma once

// What the two ways of running a child process (ChildProcess, one request run to its end;
// ChildSession, a child talked with while it runs) share on each platform: the holders of what
// the system hands out, and how a child is started.

#include <string>

#if defined(_WIN32)
#include <windows.h>

#include <mutex>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "discovery/ChildProcess.h"

namespace app::plumbing {

#if defined(_WIN32)

class Handle {
 public:
  Handle() noexcept = default;
  explicit Handle(HANDLE handle) noexcept
      : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const noexcept { return handle_; }
  HANDLE* Receive() noexcept { return &handle_; }
  void Close() noexcept {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// One argument as the child's CommandLineToArgvW will split it again: in quotes, with the
// backslashes before a quote doubled.
inline std::wstring QuoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
    return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

inline std::string ErrorText(DWORD code) { return "error " + std::to_string(code); }

// A child inherits every inheritable handle of this process, not only the ones it is given: one
// started while another child's pipe ends are inheritable would hold them, and that other
// child's output would not end with it. So the inheritable ends of every child that this process
// starts live only while this lock is held.
inline std::mutex& StartingLock() {
  static std::mutex starting;
  return starting;
}

#else

class FileDescriptor {
 public:
  FileDescriptor() noexcept = default;
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const noexcept { return fd_; }
  int* Receive() noexcept { return &fd_; }
  void Close() noexcept {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() noexcept { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// How a reaped child ended, from its wait status.
inline void TakeEnding(int status, ChildOutcome& outcome) {
  if (WIFSIGNALED(status)) {
    outcome.ending = ChildOutcome::Ending::kCrashed;
    outcome.code = static_cast<unsigned>(WTERMSIG(status));
  } else {
    outcome.ending = ChildOutcome::Ending::kExited;
    outcome.code = static_cast<unsigned>(WEXITSTATUS(status));
  }
}

#endif

}  // namespace app::plumbing
