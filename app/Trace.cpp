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

void Trace::Line(const std::string& text) const {
  if (!enabled_) return;
  if (callers_.empty()) {
    std::printf("    | %s\n", text.c_str());
  } else {
    std::printf("    |   (%s) %s\n", callers_.back().c_str(), text.c_str());
  }
}

std::string Trace::NameOf(const IHostUnknown* object) const {
  if (!object) return "nil";
  const auto found = names_.find(object);
  return found == names_.end() ? "an object" : found->second;
}

HostCallTracer::HostCallTracer(const Trace& trace) : trace_(trace) {
  if (trace_.Enabled()) host::SetCallObserver(this);
}

HostCallTracer::~HostCallTracer() {
  if (trace_.Enabled()) host::SetCallObserver(nullptr);
}

void HostCallTracer::OnHostCall(const host::HostCallEvent& event) {
  switch (event.call) {
    case host::HostCall::kSessionQuery:
      trace_.Line("session: asked for its " + InterfaceName(event.interface));
      break;
    case host::HostCall::kProviderCount:
      trace_.Line("registry: " + std::to_string(event.value) +
                  (event.value == 1 ? " service under " : " services under ") + Hex(event.service));
      break;
    case host::HostCall::kProviderFetch:
      trace_.Line("registry: service " + Hex(event.service) + " #" + std::to_string(event.index) +
                  " is " + trace_.NameOf(event.object));
      break;
    case host::HostCall::kErrorCodeRead:
      trace_.Line("error code: read " + std::to_string(event.value));
      break;
    case host::HostCall::kErrorCodeSet: {
      const std::string message = host::GlobalErrorMessage();
      trace_.Line("error code: set to " + std::to_string(event.value) +
                  (message.empty() ? "" : ": " + message));
      break;
    }
    case host::HostCall::kStreamPosition: {
      const auto* stream = static_cast<const IHostStream*>(event.object);
      const bool rewind = event.value == 0 && event.origin == kStreamFromStart;
      trace_.Line("stream " + stream->GetName().ToUTF8() +
                  (rewind ? ": rewound"
                          : ": moved to " + std::to_string(event.value) + " from origin " +
                                std::to_string(event.origin)));
      break;
    }
  }
}

std::string Hex(uint32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string Describe(const OptionMap& options) {
  std::string text = "{";
  for (const auto& [name, value] : options) {
    if (text.size() > 1) text += ", ";
    text += name.ToUTF8() + "=\"" + value.ToUTF8() + "\"";
  }
  return text + "}";
}

}  // namespace app
