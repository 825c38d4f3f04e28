#include "validate/Protocol.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "validate/Threads.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace app::validate {
namespace {

// Past this many findings of one check on one class, the rest add nothing a reader can use.
constexpr int kMostFindingsPerCheck = 10;

// Long enough for any step; a longer one is cut before it is made a line.
constexpr std::size_t kMostStepBytes = 4096;
constexpr std::size_t kMostStepText = 1024;

// The last step's line, in two buffers so that a signal handler never reads one being written.
struct LastStep {
  char lines[2][kMostStepBytes];
  std::size_t lengths[2];
  std::atomic<int> current{-1};  // -1: nothing to tell
  std::atomic<bool> returned{false};
};
LastStep gLastStep;

void WriteAll(const char* data, std::size_t left) noexcept {
  // Unbuffered and without the standard streams' locks, which a hung plug-in may hold.
  while (left > 0) {
#if defined(_WIN32)
    const int wrote = _write(1, data, static_cast<unsigned>(left));
#else
    const ssize_t wrote = write(1, data, left);
#endif
    if (wrote <= 0) return;
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
}

void WriteAll(const std::string& text) noexcept { WriteAll(text.data(), text.size()); }

}  // namespace

void Protocol::Write(const nlohmann::json& message) {
  // A plug-in's exception text may be any bytes; they must not end the report.
  const std::string line = std::string(kProtocolTag) +
                           message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  const std::lock_guard lock(writing_);
  WriteAll(line);
}

void Protocol::Start(const std::string& check, const std::string& type) {
  check_ = check;
  type_ = type;
  step_.clear();
  Write(nlohmann::json{{"start", check}, {"class", type}});
}

void Protocol::Step(const std::string& step) {
  step_ = step.size() > kMostStepText ? step.substr(0, kMostStepText) + "..." : step;
  const std::string line = std::string(kProtocolTag) +
                           nlohmann::json{{"step", step_}}.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  const int next = gLastStep.current.load() == 0 ? 1 : 0;
  if (line.size() > kMostStepBytes) return;
  std::memcpy(gLastStep.lines[next], line.data(), line.size());
  gLastStep.lengths[next] = line.size();
  gLastStep.returned.store(false);
  gLastStep.current.store(next);
}

void Protocol::Returned() noexcept { gLastStep.returned.store(true); }

void Protocol::TellLastStep() noexcept {
  const int current = gLastStep.current.exchange(-1);
  if (current < 0) return;
  Threads::TellIfNotMain(&WriteAll);
  WriteAll(gLastStep.lines[current], gLastStep.lengths[current]);
  if (gLastStep.returned.load()) {
    static constexpr char kReturned[] = "{\"returned\":true}\n";
    WriteAll(kProtocolTag.data(), kProtocolTag.size());
    WriteAll(kReturned, sizeof kReturned - 1);
  }
}

void Protocol::EndNow(int status) noexcept {
#if defined(_WIN32)
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
  std::_Exit(status);
}

void Protocol::Report(const std::string& seen) {
  const std::string key = check_ + "\n" + type_ + "\n" + seen;
  if (!told_.insert(key).second) return;
  int ofThisCheck = 0;
  for (const std::string& told : told_) {
    ofThisCheck += told.starts_with(check_ + "\n" + type_ + "\n");
  }
  if (ofThisCheck > kMostFindingsPerCheck) return;
  ++findings_;
  const std::string shown = ofThisCheck == kMostFindingsPerCheck
                                ? seen + " (further findings of this check are not shown)"
                                : seen;
  Write(nlohmann::json{{"finding", shown}, {"check", check_}, {"class", type_}});
}

void Protocol::ReportFinal(const std::string& seen) {
  Write(nlohmann::json{{"finding", seen}, {"check", check_}, {"class", type_}, {"final", true}});
}

void Protocol::End() {
  gLastStep.current.store(-1);
  Write(nlohmann::json{{"end", true}});
}

}  // namespace app::validate
