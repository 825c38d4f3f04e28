#include "DocumentReader.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>

#include "AttributeText.h"
#include "LibxmlErrors.h"

namespace samples {
namespace {

// Nothing from the network; libxml2's own reports are off, since every message comes to the
// reader's handlers.
constexpr int kParserOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view Text(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

DocumentReader* ReaderOf(void* context) {
  return static_cast<DocumentReader*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// The most attributes that one tag in `text`, the replacement text of an entity, could have: the
// "=" signs between a "<" and the next ">", quoted values skipped. libxml2 parses the text of an
// entity as a document of its own, where the reader's checks of the input do not reach.
int MostAttributesOfATag(std::string_view text) {
  int most = 0, count = 0;
  char quote = 0;
  bool inTag = false;
  for (const char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '<') {
      inTag = true;
      count = 0;
    } else if (c == '>') {
      inTag = false;
    } else if (inTag && (c == '"' || c == '\'')) {
      quote = c;
    } else if (inTag && c == '=') {
      most = std::max(most, ++count);
    }
  }
  return most;
}

std::string QualifiedName(const xmlChar* prefix, const xmlChar* localName) {
  std::string name;
  if (prefix) name = std::string(Text(prefix)) + ":";
  return name += Text(localName);
}

}  // namespace

std::string XmlProblem::Describe() const {
  if (line <= 0) return message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

DocumentReader::~DocumentReader() {
  if (!parser_) return;
  if (parser_->myDoc) xmlFreeDoc(parser_->myDoc);
  xmlFreeParserCtxt(parser_);
}

bool DocumentReader::Read(XmlByteSource& source) {
  static xmlSAXHandler handler = [] {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // libxml2's own handlers keep the internal subset: the entities that the root's values
    // refer to, and the declared types of its attributes. Content is not kept.
    xmlSAXVersion(&sax, 2);
    sax.startDocument = OnStartDocument;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    sax.endDocument = nullptr;
    sax.attributeDecl = OnAttributeDeclaration;
    sax.entityDecl = OnEntityDeclaration;
    sax.serror = OnParserError;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.externalSubset = nullptr;  // never load an external DTD
    sax.resolveEntity = RefuseExternal;
    return sax;
  }();

  const LibxmlErrorRoute route(this, OnOtherError);
  source_ = &source;
  parser_ =
      xmlCreateIOParserCtxt(&handler, nullptr, ReadInput, nullptr, this, XML_CHAR_ENCODING_NONE);
  if (!parser_) throw std::bad_alloc();
  parser_->_private = this;
  xmlCtxtUseOptions(parser_, kParserOptions);
  // What a host may have made the process's defaults: entities stay unsubstituted and nothing
  // external is loaded or validated against.
  parser_->replaceEntities = 0;
  parser_->loadsubset = 0;
  parser_->validate = 0;
  xmlParseDocument(parser_);
  source_ = nullptr;

  if (!problem_.message.empty()) return false;
  if (!rootRead_) {
    Fail(0, 0, "the document has no root element");
    return false;
  }
  if (reach_ == XmlReach::kDocument && !parser_->wellFormed) {
    Fail(0, 0, "the document is not well-formed");
    return false;
  }
  return true;
}

int DocumentReader::ReadInput(void* context, char* buffer, int size) {
  auto& reader = *static_cast<DocumentReader*>(context);
  // A problem ends the input: the parser then stops soon, without more work. It is not stopped
  // here, since that would free the buffer it is filling.
  if (!reader.problem_.message.empty() || reader.PastTheBounds()) return 0;
  // libxml2 takes a short part for the end of the input: the request is filled while the source
  // has bytes, however few each read gives.
  int filled = 0;
  while (filled < size) {
    const int got = reader.source_->Read(buffer + filled, size - filled);
    if (got < 0) return filled > 0 ? filled : -1;
    if (got == 0) break;
    filled += got;
  }
  if (reader.head_.size() < 4)
    reader.head_.append(buffer, std::min<std::size_t>(4 - reader.head_.size(), filled));
  return filled;
}

void DocumentReader::OnStartDocument(void* context) {
  xmlSAX2StartDocument(context);
  // The XML declaration has been read: what it names must agree with the mark.
  ReaderOf(context)->CheckDeclaredEncoding();
}

void DocumentReader::CheckDeclaredEncoding() {
  const xmlChar* declared = parser_->encoding ? parser_->encoding
                            : parser_->input  ? parser_->input->encoding
                                              : nullptr;
  if (!declared) return;
  const std::string_view head(head_);
  const char* mark = head.starts_with("\xEF\xBB\xBF")                               ? "UTF-8"
                     : head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ? "UTF-16"
                                                                                    : nullptr;
  if (!mark) return;
  std::string name;
  for (const char c : Text(declared))
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool agrees = mark == std::string_view("UTF-8")
                          ? name == "UTF-8" || name == "UTF8"
                          : name.starts_with("UTF-16") || name.starts_with("UTF16") ||
                                name.starts_with("UCS-2") || name == "ISO-10646-UCS-2";
  if (!agrees) {
    FailHere(std::string("the byte-order mark says ") + mark + ", the XML declaration " +
             std::string(Text(declared)));
  }
}

bool DocumentReader::PastTheBounds() {
  if (!parser_) return false;
  // libxml2 doubles its table of one tag's attributes, five entries each, as it needs room:
  // past this size some tag has had more than kMostAttributes.
  if (parser_->maxatts > 10 * kMostAttributes + 20) {
    FailHere("a start tag holds more than " + std::to_string(kMostAttributes) +
             " attributes, the most that the provider reads in one tag");
    return true;
  }
  if (parser_->dict && xmlDictSize(parser_->dict) > kMostNames) {
    FailHere("the document uses more than " + std::to_string(kMostNames) +
             " distinct names, the most that the provider reads");
    return true;
  }
  if (parser_->nsNr > 2 * kMostAttributes) {
    FailHere("more than " + std::to_string(kMostAttributes) +
             " namespace declarations are in scope, the most that the provider reads");
    return true;
  }
  return false;
}

void DocumentReader::OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                                    const xmlChar*, int, const xmlChar**, int attributeCount,
                                    int defaultedCount, const xmlChar** attributes) {
  DocumentReader& reader = *ReaderOf(context);
  if (reader.rootRead_) return;
  // C frames of libxml2 lie between here and the caller: nothing may be thrown through them.
  try {
    reader.TakeRoot(localName, prefix, attributeCount, defaultedCount, attributes);
  } catch (const std::bad_alloc&) {
    reader.FailHere("out of memory");
  }
  if (reader.reach_ == XmlReach::kRootTag || !reader.problem_.message.empty())
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

void DocumentReader::TakeRoot(const xmlChar* localName, const xmlChar* prefix, int attributeCount,
                              int defaultedCount, const xmlChar** attributes) {
  rootRead_ = true;
  if (!problem_.message.empty()) return;  // a namespace error, which libxml2 does not stop on
  const xmlDtdPtr subset = parser_->myDoc ? parser_->myDoc->intSubset : nullptr;
  const std::string element = QualifiedName(prefix, localName);
  AttributeText text(parser_->myDoc, growthLimit_);
  std::string problem;
  // Each attribute is five pointers: local name, prefix, URI, and the value's start and end.
  // The defaulted ones, which the DTD adds, come last and were not written in the tag.
  for (int i = 0; i < attributeCount - defaultedCount; ++i) {
    const xmlChar** attribute = attributes + 5 * i;
    XmlAttribute taken;
    taken.qName = QualifiedName(attribute[1], attribute[0]);
    const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                               static_cast<std::size_t>(attribute[4] - attribute[3]));
    std::optional<std::string> value = text.Resolve(raw, problem);
    std::optional<std::string> uri =
        value ? text.Resolve(Text(attribute[2]), problem) : std::nullopt;
    if (!value || !uri) return FailHere(problem);
    if (!text.Count(taken.qName, problem)) return FailHere(problem);
    // A value of a declared type other than CDATA is a list of tokens once its references are
    // expanded: what the expansion brought is normalised too.
    const xmlAttribute* declared =
        subset ? xmlGetDtdQAttrDesc(subset, reinterpret_cast<const xmlChar*>(element.c_str()),
                                    attribute[0], attribute[1])
               : nullptr;
    taken.value = declared && declared->atype != XML_ATTRIBUTE_CDATA ? CollapseSpaces(*value)
                                                                     : std::move(*value);
    taken.uri = std::move(*uri);
    attributes_.push_back(std::move(taken));
  }
}

void DocumentReader::OnAttributeDeclaration(void* context, const xmlChar* element,
                                            const xmlChar* name, int type, int def,
                                            const xmlChar* defaultValue, xmlEnumerationPtr tree) {
  DocumentReader& reader = *ReaderOf(context);
  if (++reader.attributeDeclarations_ > kMostAttributeDeclarations) {
    xmlFreeEnumeration(tree);  // the handler owns it
    if (reader.problem_.message.empty()) {
      reader.FailHere("the document type declares more than " +
                      std::to_string(kMostAttributeDeclarations) +
                      " attributes, the most that the provider reads");
    }
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    return;
  }
  xmlSAX2AttributeDecl(context, element, name, type, def, defaultValue, tree);
}

void DocumentReader::OnEntityDeclaration(void* context, const xmlChar* name, int type,
                                         const xmlChar* publicId, const xmlChar* systemId,
                                         xmlChar* content) {
  DocumentReader& reader = *ReaderOf(context);
  if (type == XML_INTERNAL_GENERAL_ENTITY &&
      MostAttributesOfATag(Text(content)) > kMostAttributes) {
    if (reader.problem_.message.empty()) {
      reader.FailHere("the entity " + std::string(Text(name)) + " holds a tag of more than " +
                      std::to_string(kMostAttributes) +
                      " attributes, the most that the provider reads in one tag");
    }
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    return;
  }
  xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
}

void DocumentReader::OnParserError(void* context, xmlErrorPtr error) {
  if (error) ReaderOf(context)->Take(*error);
}

void DocumentReader::OnOtherError(void* reader, xmlErrorPtr error) {
  if (error) static_cast<DocumentReader*>(reader)->Take(*error);
}

void DocumentReader::Take(const xmlError& error) {
  if (!problem_.message.empty() || !RefusesDocument(error)) return;
  try {
    Fail(error.line, error.int2, ReasonOf(error));
  } catch (const std::bad_alloc&) {
    // Short enough for the string's own buffer: this assignment allocates nothing.
    problem_.message = "out of memory";
  }
}

xmlParserInputPtr DocumentReader::RefuseExternal(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

void DocumentReader::Fail(int line, int column, std::string message) {
  if (!problem_.message.empty()) return;  // the first problem is the one to tell
  problem_ = {line, column, std::move(message)};
}

void DocumentReader::FailHere(std::string message) {
  Fail(xmlSAX2GetLineNumber(parser_), xmlSAX2GetColumnNumber(parser_), std::move(message));
}

}  // namespace samples
