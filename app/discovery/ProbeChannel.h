#pragma once

#include <string>
#include <string_view>

namespace app {

// The probe child's own ends of its standard input and output. Taking them re-points standard
// input at the null device and standard output at standard error, for the C library and the
// system alike, before any module loads: what a module reads at load gets nothing of the list of
// modules, and what it prints goes where the rest of its output goes, never among the answers.
// The ends it keeps are not inherited by processes that a module starts.
class ProbeChannel {
 public:
  ProbeChannel();
  ~ProbeChannel();
  ProbeChannel(const ProbeChannel&) = delete;
  ProbeChannel& operator=(const ProbeChannel&) = delete;

  // The next module of the list; false at its end.
  bool NextModule(std::string& path);
  // Writes `line` through to the parent.
  void Answer(std::string_view line);

 private:
  bool Fill();

  std::string unread_;
  bool ended_ = false;
#if defined(_WIN32)
  void* input_ = nullptr;
  void* output_ = nullptr;
#else
  int input_ = -1;
  int output_ = -1;
#endif
};

}  // namespace app
