#include "ReportStreams.h"

#include <cerrno>
#include <system_error>

#include "discovery/SystemReason.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "discovery/WideText.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace app {
namespace {

std::string Reason(int code) {
  return SystemReason(std::error_code(code, std::generic_category()));
}

#if defined(_WIN32)
// A copy of `fd` that the children the application starts do not inherit.
int PrivateCopy(int fd) {
  const int copy = _dup(fd);
  if (copy >= 0) {
    SetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(copy)), HANDLE_FLAG_INHERIT, 0);
  }
  return copy;
}

int OpenOutput(const std::string& path) {
  return _wopen(Widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                _S_IREAD | _S_IWRITE);
}

bool Redirect(int from, int to) { return _dup2(from, to) == 0; }

// A standard stream that the application was started without becomes the null device, so that
// the report and the plug-ins have somewhere to write.
void EnsureOpen(int fd) {
  if (_get_osfhandle(fd) != -1) return;
  const int nothing = _open("NUL", _O_RDWR);
  if (nothing >= 0 && nothing != fd) {
    _dup2(nothing, fd);
    _close(nothing);
  }
}

// Whatever reads the process's standard handles (WriteFile on GetStdHandle, a C runtime that a
// plug-in brings and starts later) finds them where the descriptors now go.
void SetStandardHandles() {
  SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(1)));
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
}

std::FILE* StreamOf(int fd) { return _fdopen(fd, "w"); }
void Close(int fd) { _close(fd); }
#else
// A copy of `fd` that the children the application starts do not inherit.
int PrivateCopy(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 3); }

int OpenOutput(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

bool Redirect(int from, int to) { return dup2(from, to) == to; }

// A standard stream that the application was started without becomes the null device, so that
// the report and the plug-ins have somewhere to write.
void EnsureOpen(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  const int nothing = open("/dev/null", O_RDWR);
  if (nothing >= 0 && nothing != fd) {
    dup2(nothing, fd);
    close(nothing);
  }
}
void SetStandardHandles() {}
std::FILE* StreamOf(int fd) { return fdopen(fd, "w"); }
void Close(int fd) { close(fd); }
#endif

}  // namespace

ReportStreams::~ReportStreams() {
  if (out_) std::fclose(out_);
  if (err_) std::fclose(err_);
}

bool ReportStreams::Take(const std::string& pluginOutput, std::string& error) {
  std::fflush(stdout);
  std::fflush(stderr);
  EnsureOpen(1);
  EnsureOpen(2);
  const int out = PrivateCopy(1);
  const int err = out < 0 ? -1 : PrivateCopy(2);
  if (out < 0 || err < 0) {
    error = "cannot keep standard output and standard error for the report: " + Reason(errno);
    if (out >= 0) Close(out);
    return false;
  }
  const int output = pluginOutput.empty() ? 2 : OpenOutput(pluginOutput);
  if (output < 0) {
    error = "cannot write the plug-ins' output to " + pluginOutput + ": " + Reason(errno);
    Close(out);
    Close(err);
    return false;
  }
  const bool redirected = Redirect(output, 1) && (output == 2 || Redirect(output, 2));
  const int failure = errno;
  if (output != 2) Close(output);
  out_ = StreamOf(out);
  if (!out_) Close(out);
  err_ = StreamOf(err);
  if (!err_) Close(err);
  if (!redirected || !out_ || !err_) {
    error = "cannot send the plug-ins' output elsewhere: " + Reason(failure);
    return false;
  }
  SetStandardHandles();
  return true;
}

}  // namespace app
