#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace app::validate {

// The line tag of what a child tells its parent; a plug-in may print lines of its own.
inline constexpr std::string_view kProtocolTag = "conduit-validate: ";

// What the child process tells the parent, one JSON line at a time on its standard output: the
// check it starts (before it starts it), its findings, and that it ended. The call it is about
// to make is only kept, and told when the child dies (TellLastStep, from the handlers of a crash,
// an abort and an exit): calls are too many to tell them all.
class Protocol {
 public:
  // `type` is the class, as `0x2B300 ("text")`, or empty for the module as a whole.
  void Start(const std::string& check, const std::string& type);
  void Step(const std::string& step);
  // The last step's call returned: a crash from now on happened after it, not in it.
  void Returned() noexcept;
  // Writes the thread that is dying when it is not the main one, and the last step; safe in a
  // signal handler. Nothing once End was told.
  static void TellLastStep() noexcept;
  // A finding of the running check; the same text is told once.
  void Report(const std::string& seen);
  // A finding after which this process ends at once; safe from any thread.
  void ReportFinal(const std::string& seen);
  // Ends this process at once: no destructors and no exit handlers, since a plug-in may still
  // run on another thread or have broken what they would touch.
  [[noreturn]] static void EndNow(int status) noexcept;
  void End();

  const std::string& Check() const { return check_; }
  const std::string& CurrentStep() const { return step_; }
  int Findings() const { return findings_; }

 private:
  void Write(const nlohmann::json& message);

  std::mutex writing_;
  std::string check_;
  std::string type_;
  std::string step_;
  std::set<std::string> told_;
  int findings_ = 0;
};

}  // namespace app::validate
