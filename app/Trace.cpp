#include "Trace.h"

#include <cstdio>

#include "host/IHostStream.h"
#include "host/application/GlobalError.h"

namespace app {
namespace {

std::string InterfaceName(InterfaceID iid) {
  switch (iid) {
    case kIID_IHostServiceRegistry:
      return "service registry";
    case kIID_IHostObjectModel:
      return "object model";
    default:
      return "interface " + Hex(iid);
  }
}

}  // namespace

void Trace::Call(std::string subject, std::string call, std::optional<std::string> answer) const {
  if (!enabled_) return;
  report_.Call({callers_.empty() ? std::string() : callers_.back(), std::move(subject),
                std::move(call), std::move(answer)});
}

std::string Trace::NameOf(const IHostUnknown* object) const {
  if (!object) return "nil";
  const auto found = names_.find(object);
  return found == names_.end() ? "an object" : found->second;
}

HostCallTracer::HostCallTracer(const Trace& trace, Routing& routing)
    : trace_(trace), routing_(routing) {
  host::SetCallObserver(this);
}

HostCallTracer::~HostCallTracer() { host::SetCallObserver(nullptr); }

void HostCallTracer::OnHostCall(const host::HostCallEvent& event) {
  if (event.call == host::HostCall::kErrorCodeSet) {
    routing_.errorSet = GlobalError{event.value, host::GlobalErrorMessage()};
  }
  // Naming a stream takes host strings: none are made for a trace that nobody reads.
  if (!trace_.Enabled()) return;
  switch (event.call) {
    case host::HostCall::kSessionQuery:
      trace_.Call("session", "asked for its " + InterfaceName(event.interface));
      break;
    case host::HostCall::kProviderCount:
      trace_.Call("registry", std::to_string(event.value) +
                                  (event.value == 1 ? " service under " : " services under ") +
                                  Hex(event.service));
      break;
    case host::HostCall::kProviderFetch:
      trace_.Call("registry", "service " + Hex(event.service) + " #" + std::to_string(event.index) +
                                  " is " + trace_.NameOf(event.object));
      break;
    case host::HostCall::kErrorCodeRead:
      trace_.Call("error code", "read " + std::to_string(event.value));
      break;
    case host::HostCall::kErrorCodeSet: {
      const std::string& message = routing_.errorSet->message;
      trace_.Call("error code", "set to " + std::to_string(event.value) +
                                    (message.empty() ? "" : ": " + message));
      break;
    }
    case host::HostCall::kStreamPosition: {
      const auto* stream = static_cast<const IHostStream*>(event.object);
      const bool rewind = event.value == 0 && event.origin == kStreamFromStart;
      trace_.Call("stream " + stream->GetName().ToUTF8(),
                  rewind ? "rewound"
                         : "moved to " + std::to_string(event.value) + " from origin " +
                               std::to_string(event.origin));
      break;
    }
  }
}

std::string Hex(uint32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string Describe(const OptionMap& options) { return Describe(ToOptions(options)); }

}  // namespace app
