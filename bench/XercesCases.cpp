// Xerces-C's SAX2 Attributes, as its users read them inside startElement: the list is the one
// the parser hands over for the element, and a text that Xerces hands out as a pointer is copied
// into a string that the user keeps from call to call, as the module's callers get theirs.
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "AttributeData.h"
#include "Cases.h"

namespace conduit::bench {
namespace {

namespace xc = XERCES_CPP_NAMESPACE;
static_assert(std::is_same_v<XMLCh, char16_t>, "the answers compare Xerces-C's text as UTF-16");
using XString = std::u16string;

// Widens each char to one UTF-16 unit without decoding, so a character of two UTF-8 bytes would
// come out as two units.
XString ToXString(const std::string& text) {
  // The benchmark's names and values are ASCII.
  return XString(text.begin(), text.end());
}

class Handler final : public xc::DefaultHandler {
 public:
  explicit Handler(std::function<void(const xc::Attributes&)> body) : body_(std::move(body)) {}
  void startElement(const XMLCh*, const XMLCh*, const XMLCh*,
                    const xc::Attributes& attributes) override {
    // The list belongs to the parser and holds good only during this callback, so the whole
    // measurement runs inside it.
    body_(attributes);
  }

 private:
  std::function<void(const xc::Attributes&)> body_;
};

// Parses `document` and runs `body` on the attributes of its one element.
void WithAttributes(const std::string& document, std::function<void(const xc::Attributes&)> body) {
  // Initialize and Terminate must be paired. The inner block destroys the reader, the handler and
  // the source before Terminate takes away the library's state they rely on.
  xc::XMLPlatformUtils::Initialize();
  {
    const std::unique_ptr<xc::SAX2XMLReader> reader(xc::XMLReaderFactory::createXMLReader());
    // With namespaces on, the list can answer by URI and local name. With prefixes off, xmlns
    // declarations are left out of it and do not shift the positions.
    reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
    reader->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
    Handler handler(std::move(body));
    reader->setContentHandler(&handler);
    // DefaultHandler throws on a fatal error, so a malformed document ends the run instead of
    // yielding no answers.
    reader->setErrorHandler(&handler);
    // The source reads the caller's bytes in place, so the document must outlive the parse.
    const xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()),
                                       document.size(), "benchmark");
    reader->parse(source);
  }
  xc::XMLPlatformUtils::Terminate();
}

// The probes as parallel lists, where index i is the same probe in each. They are converted before
// the measurement, so the cost of widening stays out of the figures.
struct XercesProbes {
  std::vector<XMLSize_t> positions;
  std::vector<XString> qNames, uris, localNames;

  explicit XercesProbes(const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
      positions.push_back(probe.position);
      qNames.push_back(ToXString(probe.qName));
      uris.push_back(ToXString(probe.uri));
      localNames.push_back(ToXString(probe.localName));
    }
  }
};

// The measurement happens inside the parse of a document with one element. A second element would
// call Repeat again, against the meter's rule of one call per case.
void RunQuery(Meter& meter, const QueryCase& query, int count) {
  const std::vector<AttributeSpec> attributes = MakeAttributes(count);
  const XercesProbes asked(MakeProbes(attributes, query));
  const XString fallback = ToXString(kFallback);
  const XString falseWord = u"false";
  const std::size_t cycle = asked.positions.size();

  WithAttributes(MakeDocument(attributes), [&](const xc::Attributes& list) {
    // Lives across all calls of the run, so once it has grown to the longest text, later copies
    // need no allocation.
    XString out;
    using Text = Found<XString>;
    // Copies what Xerces-C handed out, as the module writes its output.
    auto keep = [&out](const XMLCh* text) {
      // A null leaves the text of an earlier call in place, so only the flag tells that nothing
      // was found.
      if (text) out.assign(text);
      return Text{text != nullptr, &out};
    };
    // Each case picks the measured call once, outside the loop, so the switch adds nothing to a
    // call's time.
    switch (query.query) {
      case Query::kGetLength:
        return meter.Repeat(cycle, [&](std::size_t) { return list.getLength(); });
      case Query::kGetURI:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return keep(list.getURI(asked.positions[i])); });
      case Query::kGetLocalName:
        return meter.Repeat(
            cycle, [&](std::size_t i) { return keep(list.getLocalName(asked.positions[i])); });
      case Query::kGetQName:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return keep(list.getQName(asked.positions[i])); });
      case Query::kGetValueAtPosition:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return keep(list.getValue(asked.positions[i])); });
      case Query::kGetValueByQName:
        return meter.Repeat(
            cycle, [&](std::size_t i) { return keep(list.getValue(asked.qNames[i].c_str())); });
      case Query::kGetIndexByQName:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return list.getIndex(asked.qNames[i].c_str()); });
      case Query::kGetValueByURI:
        return meter.Repeat(cycle, [&](std::size_t i) {
          return keep(list.getValue(asked.uris[i].c_str(), asked.localNames[i].c_str()));
        });
      case Query::kGetIndexByURI:
        return meter.Repeat(cycle, [&](std::size_t i) {
          return list.getIndex(asked.uris[i].c_str(), asked.localNames[i].c_str());
        });
      case Query::kHasAttribute:
        // getIndex gives -1 for a name that is not in the list, and 0 is a valid position.
        return meter.Repeat(
            cycle, [&](std::size_t i) { return list.getIndex(asked.qNames[i].c_str()) >= 0; });
      case Query::kGetStringValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const XMLCh* value = list.getValue(asked.qNames[i].c_str());
          // Unlike keep, this makes a new string on each call, for the fallback too, so the figure
          // includes that copy.
          return value ? XString(value) : fallback;
        });
      case Query::kGetBooleanValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const XMLCh* value = list.getValue(asked.qNames[i].c_str());
          // Only the exact text "false" is false: "0" and "False" both count as true. A missing
          // attribute gives the default.
          return value ? !xc::XMLString::equals(value, falseWord.c_str()) : kBooleanDefault;
        });
      case Query::kGetNumberValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const XMLCh* value = list.getValue(asked.qNames[i].c_str());
          // parseInt throws on text that is not a whole number, so the attributes this query finds
          // must hold integers.
          return value ? xc::XMLString::parseInt(value) : kNumberDefault;
        });
    }
  });
}

void AddXercesCases(std::vector<Case>& cases) {
  for (const QueryCase& query : QueryCases()) {
    for (const int count : kAttributeCounts) {
      // The lambda copies the query and the count, as it runs long after this loop has ended. The
      // group name must equal the one the other sides use, or this side would be compared with
      // nothing.
      cases.push_back(
          {GroupName(query, count), "xerces-c", [=](Meter& m) { RunQuery(m, query, count); }});
    }
  }
}

const CaseFamily gXercesCases(&AddXercesCases);

}  // namespace
}  // namespace conduit::bench
