#include "LibxmlErrors.h"

#include <libxml/globals.h>

#include <string_view>

namespace samples {
namespace {

// What the generic channel is sent; nothing of it is for the user.
void Discard(void*, const char*, ...) {}

// libxml2's words for the limits it keeps without XML_PARSE_HUGE, which the provider does not
// set: that option also turns off libxml2's checks of entity amplification.
struct Rewording {
  std::string_view libxml2;
  const char* reason;
};
constexpr Rewording kRewordings[] = {
    {"Huge input lookup",
     "a piece of markup (a start tag, a declaration) passes 10000000 bytes, the most that "
     "libxml2 holds at once"},
    {"AttValue length too long", "an attribute value passes 10000000 bytes, libxml2's limit"},
    {"Excessive depth in document",
     "elements nest deeper than 256 levels, the most that libxml2 reads"},
};

}  // namespace

bool RefusesDocument(const xmlError& error) {
  if (error.level == XML_ERR_FATAL) return true;
  if (error.level != XML_ERR_ERROR) return false;
  switch (error.domain) {
    case XML_FROM_NAMESPACE:
      return error.code != XML_WAR_NS_URI && error.code != XML_WAR_NS_URI_RELATIVE &&
             error.code != XML_WAR_NS_COLUMN;
    case XML_FROM_IO:
    case XML_FROM_I18N:
      return true;
    default:
      return false;
  }
}

std::string ReasonOf(const xmlError& error) {
  std::string message = error.message ? error.message : "not well-formed";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  for (const Rewording& rewording : kRewordings) {
    if (message.find(rewording.libxml2) != std::string::npos) return rewording.reason;
  }
  return message;
}

LibxmlErrorRoute::LibxmlErrorRoute(void* context, xmlStructuredErrorFunc handler) noexcept
    : structured_(xmlStructuredError),
      structuredContext_(xmlStructuredErrorContext),
      generic_(xmlGenericError),
      genericContext_(xmlGenericErrorContext) {
  xmlSetStructuredErrorFunc(context, handler);
  xmlSetGenericErrorFunc(nullptr, Discard);
}

LibxmlErrorRoute::~LibxmlErrorRoute() {
  xmlSetStructuredErrorFunc(structuredContext_, structured_);
  xmlSetGenericErrorFunc(genericContext_, generic_);
}

}  // namespace samples
