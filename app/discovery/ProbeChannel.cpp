/*
 * Moves the process's standard input and output to private handles or descriptors, then re-points
 * the standard ones. Input comes in through Fill in chunks that gather in unread_, from which
 * NextModule cuts one path at a time. Answer writes straight to the private output without a
 * buffer, so nothing waits for a flush. The two platform halves differ in their system calls,
 * while NextModule serves both.
 */
#include "discovery/ProbeChannel.h"

#include <cstdio>

#include "discovery/ProbeProtocol.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace app {

#if defined(_WIN32)

namespace {

HANDLE Private(DWORD which) {
  HANDLE copy = nullptr;
  // The FALSE keeps child processes from inheriting the copy. When duplication fails the result
  // stays null, which Fill takes as the end of input and Answer as nowhere to write.
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(which), GetCurrentProcess(), &copy, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return copy;
}

}  // namespace

ProbeChannel::ProbeChannel() {
  std::fflush(stdout);
  input_ = Private(STD_INPUT_HANDLE);
  output_ = Private(STD_OUTPUT_HANDLE);
  // The C runtime's descriptors first, which close the inherited handles they replace; then the
  // system's, which modules of another runtime read.
  const int nothing = _open("NUL", _O_RDONLY | _O_BINARY);
  if (nothing >= 0) {
    _dup2(nothing, 0);
    _close(nothing);
  }
  _dup2(2, 1);
  SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(0)));
  SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
}

ProbeChannel::~ProbeChannel() {
  if (input_) CloseHandle(static_cast<HANDLE>(input_));
  if (output_) CloseHandle(static_cast<HANDLE>(output_));
}

bool ProbeChannel::Fill() {
  char buffer[4096];
  DWORD got = 0;
  if (!input_ || !ReadFile(static_cast<HANDLE>(input_), buffer, sizeof buffer, &got, nullptr) ||
      got == 0) {
    return false;
  }
  unread_.append(buffer, got);
  return true;
}

void ProbeChannel::Answer(std::string_view line) {
  while (output_ && !line.empty()) {
    DWORD put = 0;
    if (!WriteFile(static_cast<HANDLE>(output_), line.data(), static_cast<DWORD>(line.size()), &put,
                   nullptr) ||
        put == 0) {
      return;
    }
    line.remove_prefix(put);
  }
}

#else

ProbeChannel::ProbeChannel() {
  // Text already buffered must leave while descriptor 1 still leads to the original output; after
  // the dup2 below it would go to standard error.
  std::fflush(stdout);
  // The 3 is the lowest number the copy may get, which keeps it clear of descriptors 0 to 2.
  input_ = fcntl(0, F_DUPFD_CLOEXEC, 3);
  output_ = fcntl(1, F_DUPFD_CLOEXEC, 3);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing >= 0) {
    dup2(nothing, 0);
    close(nothing);
  }
  dup2(2, 1);
}

ProbeChannel::~ProbeChannel() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

bool ProbeChannel::Fill() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = input_ >= 0 ? read(input_, buffer, sizeof buffer) : 0;
    // A signal that interrupts the read must not pass for the end of the list.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    unread_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
}

void ProbeChannel::Answer(std::string_view line) {
  while (output_ >= 0 && !line.empty()) {
    const ssize_t put = write(output_, line.data(), line.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    line.remove_prefix(static_cast<std::size_t>(put));
  }
}

#endif

bool ProbeChannel::NextModule(std::string& path) {
  for (;;) {
    // One read may bring several paths or part of one: from "a\0b\0c", two calls give "a" and "b",
    // and "c" stays until its NUL arrives.
    if (const std::size_t end = unread_.find(kModuleEnd); end != std::string::npos) {
      path = unread_.substr(0, end);
      unread_.erase(0, end + 1);
      return true;
    }
    // A list cut short ends where the last whole path did.
    if (ended_ || !Fill()) {
      ended_ = true;
      return false;
    }
  }
}

}  // namespace app
