#pragma once

#include <libxml/xmlerror.h>

#include <string>

namespace samples {

// Whether a message of libxml2 means the document is not well-formed (or not namespace-well-
// formed), so that the provider refuses it. Fatal errors do; so do the namespace errors and the
// failures to decode or read the input. Validity errors ("Redefinition of element", a default
// value that does not fit its type), a namespace name that is no URI (an IRI such as
// "http://example.org/ros\u00E9" is a fine namespace name), the entity table's complaints and
// every warning do not: a document need not be valid to be read.
bool RefusesDocument(const xmlError& error);

// The message as the reason for the user: libxml2's text without its line end, with the limits
// that libxml2 names in its own terms told in the user's.
std::string ReasonOf(const xmlError& error);

// libxml2 sends what it cannot tie to a parser (the entity table's messages, the encoders') to
// the thread's global handlers, which print to standard error by default. For the life of this
// object they go to `handler` instead, with `context`; the thread's own handlers come back
// after it, so that a host that uses libxml2 itself keeps its settings.
class LibxmlErrorRoute {
 public:
  LibxmlErrorRoute(void* context, xmlStructuredErrorFunc handler) noexcept;
  ~LibxmlErrorRoute();
  LibxmlErrorRoute(const LibxmlErrorRoute&) = delete;
  LibxmlErrorRoute& operator=(const LibxmlErrorRoute&) = delete;

 private:
  xmlStructuredErrorFunc structured_;
  void* structuredContext_;
  xmlGenericErrorFunc generic_;
  void* genericContext_;
};

}  // namespace samples
