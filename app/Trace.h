#pragma once

#include <map>
#include <string>
#include <vector>

#include "conduit/OptionMap.h"
#include "host/IHostUnknown.h"
#include "host/application/CallObserver.h"

namespace app {

// Where --trace writes: one indented line per call that the host sees, in order. Host objects
// are named by what the application called them.
class Trace {
 public:
  explicit Trace(bool enabled) : enabled_(enabled) {}

  bool Enabled() const { return enabled_; }
  // Marks the lines of calls that a plug-in makes while one of its objects is being called.
  void Line(const std::string& text) const;

  // While it lives, the host's calls come from the plug-in object named `callee`.
  class Inside {
   public:
    Inside(Trace& trace, const std::string& callee) : trace_(trace) {
      trace_.callers_.push_back(callee);
    }
    ~Inside() { trace_.callers_.pop_back(); }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    Trace& trace_;
  };

  void Name(const IHostUnknown* object, std::string name) { names_[object] = std::move(name); }
  std::string NameOf(const IHostUnknown* object) const;

 private:
  bool enabled_;
  std::map<const IHostUnknown*, std::string> names_;
  std::vector<std::string> callers_;
};

// The host's calls, told to a trace: registry questions, session queries, error-code reads and
// clears, and stream positions. Installed for its lifetime.
class HostCallTracer final : public host::CallObserver {
 public:
  explicit HostCallTracer(const Trace& trace);
  ~HostCallTracer();
  HostCallTracer(const HostCallTracer&) = delete;
  HostCallTracer& operator=(const HostCallTracer&) = delete;

  void OnHostCall(const host::HostCallEvent& event) override;

 private:
  const Trace& trace_;
};

std::string Hex(uint32 value);
// {name="value", ...}, or {} for no options.
std::string Describe(const OptionMap& options);

}  // namespace app
