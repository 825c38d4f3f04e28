#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Report.h"
#include "Routing.h"
#include "conduit/OptionMap.h"
#include "host/IHostUnknown.h"
#include "host/application/CallObserver.h"

namespace app {

// Where --trace goes: every call that the host sees, in order, told to the report. Host objects
// are named by what the application called them.
class Trace {
 public:
  Trace(bool enabled, Report& report) : enabled_(enabled), report_(report) {}

  bool Enabled() const { return enabled_; }
  // Marks the calls that a plug-in makes while one of its objects is being called.
  void Call(std::string subject, std::string call,
            std::optional<std::string> answer = std::nullopt) const;

  // Between the two, the host's calls come from the plug-in object named `callee`; calls nest.
  void Enter(const std::string& callee) { callers_.push_back(callee); }
  void Leave() noexcept { callers_.pop_back(); }

  // Names are for the trace alone: none are kept for a trace that is off.
  void Name(const IHostUnknown* object, std::string name) {
    if (enabled_) names_[object] = std::move(name);
  }
  std::string NameOf(const IHostUnknown* object) const;

 private:
  bool enabled_;
  Report& report_;
  std::map<const IHostUnknown*, std::string> names_;
  std::vector<std::string> callers_;
};

// The host's calls while it lives: registry questions, session queries, error-code reads and
// sets, and stream positions, told to the trace; and every error code set, kept in the routing.
class HostCallTracer final : public host::CallObserver {
 public:
  HostCallTracer(const Trace& trace, Routing& routing);
  ~HostCallTracer();
  HostCallTracer(const HostCallTracer&) = delete;
  HostCallTracer& operator=(const HostCallTracer&) = delete;

  void OnHostCall(const host::HostCallEvent& event) override;

 private:
  const Trace& trace_;
  Routing& routing_;
};

std::string Hex(uint32 value);
// {name="value", ...}, or {} for no options.
std::string Describe(const OptionMap& options);

}  // namespace app
