#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <string>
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

// Where a document's bytes come from, a part at a time.
class XmlByteSource {
 public:
  // Up to `size` bytes into `buffer`: how many (fewer is fine), 0 at the end, negative when
  // reading failed.
  virtual int Read(char* buffer, int size) = 0;

 protected:
  ~XmlByteSource() = default;
};

// How far a reader reads: the whole document, so that only a well-formed one is accepted, or
// up to the root element's start tag, which is all the result needs but leaves later faults
// unseen.
enum class XmlReach { kDocument, kRootTag };

// The most attributes, and namespace declarations in scope, of one start tag: libxml2 2.9
// compares each attribute of a tag with every other one, so a tag of n attributes takes time
// in n squared (250,000 took 16 s).
inline constexpr int kMostAttributes = 10000;
// The most distinct names (of elements, attributes, entities, prefixes) of a document: libxml2
// 2.9's dictionary of names stops growing its table at some size, after which every lookup
// walks a chain as long as the names are many.
inline constexpr int kMostNames = 50000;
// The most attribute declarations of a document type: libxml2 2.9 compares each default value
// of an element with every other one.
inline constexpr int kMostAttributeDeclarations = 10000;

// Reads a document with libxml2's SAX2 parser, pulling its bytes from the source as the parser
// needs them, so memory stays that of the largest piece of markup whatever the document's
// length. The encoding comes from the byte-order mark or the XML declaration. It keeps the
// attributes written in the root element's start tag.
//
// It never goes to the network and never loads an external DTD or entity. Internal entities in
// the root's attribute values are expanded (see AttributeText), and values of the types that
// the internal subset declares as tokens (ID, NMTOKENS, an enumeration) normalised after that,
// within libxml2's own limits on entity expansion and within `growthLimit` UTF-16 code units for
// all the root's attribute names, values and URIs together. A document that is not well-formed
// (up to the root's start tag, with XmlReach::kRootTag), or passes a limit, fails with the first
// problem found. Nothing of libxml2's reaches the process's streams.
class DocumentReader {
 public:
  DocumentReader(std::size_t growthLimit, XmlReach reach) noexcept
      : growthLimit_(growthLimit), reach_(reach) {}
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // Reads the document once; whether it was accepted.
  bool Read(XmlByteSource& source);

  // The attributes written in the root's start tag, in their order; namespace declarations are
  // not among them.
  const std::vector<XmlAttribute>& Attributes() const noexcept { return attributes_; }
  const XmlProblem& Problem() const noexcept { return problem_; }

 private:
  void TakeRoot(const xmlChar* localName, const xmlChar* prefix, int attributeCount,
                int defaultedCount, const xmlChar** attributes);
  void Take(const xmlError& error);
  void Fail(int line, int column, std::string message);
  void FailHere(std::string message);
  bool PastTheBounds();

  void CheckDeclaredEncoding();

  static int ReadInput(void* reader, char* buffer, int size);
  static void OnStartDocument(void* context);
  static void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                             const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                             int attributeCount, int defaultedCount, const xmlChar** attributes);
  static void OnAttributeDeclaration(void* context, const xmlChar* element, const xmlChar* name,
                                     int type, int def, const xmlChar* defaultValue,
                                     xmlEnumerationPtr tree);
  static void OnEntityDeclaration(void* context, const xmlChar* name, int type,
                                  const xmlChar* publicId, const xmlChar* systemId,
                                  xmlChar* content);
  static void OnParserError(void* context, xmlErrorPtr error);
  static void OnOtherError(void* reader, xmlErrorPtr error);
  static xmlParserInputPtr RefuseExternal(void* context, const xmlChar* publicId,
                                          const xmlChar* systemId);

  std::size_t growthLimit_;
  XmlReach reach_;
  XmlByteSource* source_ = nullptr;
  xmlParserCtxtPtr parser_ = nullptr;
  std::string head_;  // the first bytes, which may be a byte-order mark
  bool rootRead_ = false;
  int attributeDeclarations_ = 0;
  std::vector<XmlAttribute> attributes_;
  XmlProblem problem_;
};

}  // namespace samples
