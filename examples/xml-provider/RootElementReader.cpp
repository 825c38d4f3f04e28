#include "RootElementReader.h"

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <new>
#include <optional>

#include "AttributeText.h"

namespace samples {
namespace {

// libxml2 tells the encoding from the first four bytes.
constexpr std::size_t kEncodingHead = 4;

// What libxml2's reader may do: nothing from the network, and warnings are not problems.
constexpr int kParserOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view Text(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

RootElementReader& ReaderOf(void* context) {
  return *static_cast<RootElementReader*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

xmlSAXHandler Handler(startElementNsSAX2Func onStart, xmlStructuredErrorFunc onError,
                      resolveEntitySAXFunc resolve) {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  // libxml2's own handlers keep the internal subset, whose entities the values refer to.
  xmlSAXVersion(&handler, 2);
  handler.startElementNs = onStart;
  handler.serror = onError;
  handler.warning = nullptr;
  handler.error = nullptr;
  handler.fatalError = nullptr;
  handler.externalSubset = nullptr;  // never load an external DTD
  handler.resolveEntity = resolve;
  return handler;
}

}  // namespace

std::string XmlProblem::Describe() const {
  if (line <= 0) return message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

RootElementReader::~RootElementReader() {
  if (!parser_) return;
  if (parser_->myDoc) xmlFreeDoc(parser_->myDoc);
  xmlFreeParserCtxt(parser_);
}

bool RootElementReader::Feed(std::string_view bytes) {
  if (rootRead_ || !problem_.message.empty()) return false;
  if (!parser_) {
    head_.append(bytes);
    if (head_.size() < kEncodingHead) return true;
    const std::string head = std::move(head_);
    return Start(head);
  }
  return Parse(bytes, false);
}

void RootElementReader::Finish() {
  if (rootRead_ || !problem_.message.empty()) return;
  if (!parser_ && head_.empty()) return Fail(0, 0, "the document is empty");
  if (!parser_ && !Start(head_)) return;
  Parse({}, true);
  if (!rootRead_ && problem_.message.empty()) Fail(0, 0, "the document has no root element");
}

bool RootElementReader::Start(std::string_view head) {
  static xmlSAXHandler handler = Handler(OnStartElement, OnError, RefuseExternal);
  const std::size_t first = std::min(head.size(), kEncodingHead);
  parser_ =
      xmlCreatePushParserCtxt(&handler, nullptr, head.data(), static_cast<int>(first), nullptr);
  if (!parser_) throw std::bad_alloc();
  parser_->_private = this;
  xmlCtxtUseOptions(parser_, kParserOptions);
  return Parse(head.substr(first), false);
}

bool RootElementReader::Parse(std::string_view bytes, bool last) {
  // libxml2 takes an int: a large chunk goes in parts.
  constexpr std::size_t kMostAtOnce = 1 << 20;
  do {
    const std::size_t part = std::min(bytes.size(), kMostAtOnce);
    const bool lastPart = last && part == bytes.size();
    xmlParseChunk(parser_, bytes.data(), static_cast<int>(part), lastPart ? 1 : 0);
    bytes.remove_prefix(part);
    if (rootRead_ || !problem_.message.empty()) return false;
  } while (!bytes.empty());
  return true;
}

void RootElementReader::OnStartElement(void* context, const xmlChar*, const xmlChar*,
                                       const xmlChar*, int, const xmlChar**, int attributeCount,
                                       int defaultedCount, const xmlChar** attributes) {
  RootElementReader& reader = ReaderOf(context);
  // C frames of libxml2 lie between here and the caller: nothing may be thrown through them.
  try {
    reader.TakeRoot(attributeCount, defaultedCount, attributes);
  } catch (const std::bad_alloc&) {
    reader.FailHere("out of memory");
  }
  xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

void RootElementReader::TakeRoot(int attributeCount, int defaultedCount,
                                 const xmlChar** attributes) {
  rootRead_ = true;
  if (!problem_.message.empty()) return;  // a namespace error, which libxml2 does not stop on
  AttributeText text(parser_->myDoc, growthLimit_);
  std::string problem;
  // Each attribute is five pointers: local name, prefix, URI, and the value's start and end.
  // The defaulted ones, which the DTD adds, come last and were not written in the tag.
  for (int i = 0; i < attributeCount - defaultedCount; ++i) {
    const xmlChar** attribute = attributes + 5 * i;
    XmlAttribute taken;
    if (attribute[1]) taken.qName = std::string(Text(attribute[1])) + ":";
    taken.qName += Text(attribute[0]);
    const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                               static_cast<std::size_t>(attribute[4] - attribute[3]));
    std::optional<std::string> value = text.Resolve(raw, problem);
    std::optional<std::string> uri =
        value ? text.Resolve(Text(attribute[2]), problem) : std::nullopt;
    if (!value || !uri) return FailHere(problem);
    if (!text.Count(taken.qName, problem)) return FailHere(problem);
    taken.value = std::move(*value);
    taken.uri = std::move(*uri);
    attributes_.push_back(std::move(taken));
  }
}

void RootElementReader::OnError(void* context, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR) return;
  try {
    std::string message = error->message ? error->message : "not well-formed";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    ReaderOf(context).Fail(error->line, error->int2, std::move(message));
  } catch (const std::bad_alloc&) {
    // Short enough for the string's own buffer: this assignment allocates nothing.
    if (ReaderOf(context).problem_.message.empty())
      ReaderOf(context).problem_.message = "out of memory";
  }
  xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

xmlParserInputPtr RootElementReader::RefuseExternal(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

void RootElementReader::Fail(int line, int column, std::string message) {
  if (!problem_.message.empty()) return;  // the first problem is the one to tell
  problem_ = {line, column, std::move(message)};
}

void RootElementReader::FailHere(std::string message) {
  Fail(xmlSAX2GetLineNumber(parser_), xmlSAX2GetColumnNumber(parser_), std::move(message));
}

}  // namespace samples
