#pragma once

#include <cstdio>
#include <string>

namespace app {

// The report's own streams. Plug-ins run in the host's process and share its standard output
// and standard error; so that nothing they write can reach the report, the report keeps
// private copies of both, and the standard streams (file descriptors 1 and 2, the C runtime's
// stdout and stderr, std::cout and std::cerr, and on Windows the process's standard handles)
// go elsewhere for the rest of the run.
class ReportStreams {
 public:
  ReportStreams() = default;
  // Flushes and closes the report's copies; the standard streams stay where they were sent.
  ~ReportStreams();
  ReportStreams(const ReportStreams&) = delete;
  ReportStreams& operator=(const ReportStreams&) = delete;

  // Takes the report's copies, then sends both standard streams to `pluginOutput`, a file made
  // anew, or, when it is empty, standard output to standard error. Before any plug-in is probed
  // or loaded. False, with the reason, when either cannot be done; the report then writes to
  // the standard streams as they are.
  bool Take(const std::string& pluginOutput, std::string& error);

  std::FILE* Out() const { return out_ ? out_ : stdout; }
  std::FILE* Err() const { return err_ ? err_ : stderr; }

 private:
  std::FILE* out_ = nullptr;
  std::FILE* err_ = nullptr;
};

}  // namespace app
