#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

struct XmlAttribute {
  std::string qName;  // UTF-8, as the three below
  std::string value;
  std::string uri;  // of the attribute's prefix; empty without one
};

struct XmlProblem {
  int line = 0;
  int column = 0;
  std::string message;

  // "line 3, column 12: <message>", or the message alone where no line is known.
  std::string Describe() const;
};

// Reads a document, fed to it in chunks, up to its root element's start tag, with libxml2's SAX2
// push parser, and stops there: what follows is never read, so time and memory do not grow with
// the document. It finds the encoding from the byte-order mark or the XML declaration.
//
// It never goes to the network and never loads an external DTD or entity. Internal entities in
// the root's attribute values are expanded (see AttributeText), within libxml2's own limits on
// entity expansion and within `growthLimit` UTF-16 code units for all the root's attribute
// names, values and URIs together. A document that is not well-formed up to the root's start
// tag, or passes a limit, fails with the first problem that libxml2 or the limit found.
class RootElementReader {
 public:
  explicit RootElementReader(std::size_t growthLimit) noexcept : growthLimit_(growthLimit) {}
  ~RootElementReader();
  RootElementReader(const RootElementReader&) = delete;
  RootElementReader& operator=(const RootElementReader&) = delete;

  // False once no more input is wanted: the root's start tag was read, or the document failed.
  bool Feed(std::string_view bytes);
  // The end of the document.
  void Finish();

  bool Succeeded() const noexcept { return rootRead_ && problem_.message.empty(); }
  // The attributes written in the root's start tag, in their order; namespace declarations are
  // not among them.
  const std::vector<XmlAttribute>& Attributes() const noexcept { return attributes_; }
  const XmlProblem& Problem() const noexcept { return problem_; }

 private:
  bool Parse(std::string_view bytes, bool last);
  bool Start(std::string_view head);
  void TakeRoot(int attributeCount, int defaultedCount, const xmlChar** attributes);
  void Fail(int line, int column, std::string message);
  void FailHere(std::string message);

  static void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                             const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                             int attributeCount, int defaultedCount, const xmlChar** attributes);
  static void OnError(void* context, xmlErrorPtr error);
  static xmlParserInputPtr RefuseExternal(void* context, const xmlChar* publicId,
                                          const xmlChar* systemId);

  std::size_t growthLimit_;
  xmlParserCtxtPtr parser_ = nullptr;
  std::string head_;  // the first bytes, until there are enough to tell the encoding
  bool rootRead_ = false;
  std::vector<XmlAttribute> attributes_;
  XmlProblem problem_;
};

}  // namespace samples
