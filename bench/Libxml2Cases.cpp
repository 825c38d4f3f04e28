// libxml2's SAX2 attribute array, as its users read it inside startElementNs: five pointers per
// attribute (local name, prefix, URI, start and end of the value), scanned with libxml2's own
// comparisons. Texts are copied into a string that the user keeps from call to call, as the
// module's callers get theirs; a qualified name is put together from prefix and local name.
#include <libxml/parser.h>
#include <libxml/xmlstring.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AttributeData.h"
#include "Cases.h"

namespace conduit::bench {
namespace {

using Body = std::function<void(int count, const xmlChar** attributes)>;

// The context is the Body that WithAttributes passed as user data. Namespace declarations arrive
// in parameters of their own, so count covers the real attributes only.
void OnStartElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int count, int, const xmlChar** attributes) {
  (*static_cast<Body*>(context))(count, attributes);
}

// Parses `document` and runs `body` on the attribute array of its one element.
void WithAttributes(const std::string& document, Body body) {
  // Zeroed, so every other callback is null and the parser reports nothing but start tags.
  xmlSAXHandler handler{};
  // Without this mark libxml2 treats the handler as SAX1 and does not call startElementNs.
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = &OnStartElement;
  // The body runs inside this call, so pointers to the local handler and body are good for as long
  // as they are used. The attribute array is valid only during the callback.
  xmlSAXUserParseMemory(&handler, &body, document.data(), static_cast<int>(document.size()));
}

// The pointer lasts only as long as the string lives unchanged.
const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
const char* C(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// Parses once, then runs the whole measurement inside the start-element callback, where the array
// is valid; parsing is therefore outside meter.Repeat. Attributes and probes come from the shared
// generators, so answers can be compared with those of other sides.
void RunQuery(Meter& meter, const QueryCase& query, int count) {
  const std::vector<AttributeSpec> attributes = MakeAttributes(count);
  const std::vector<Probe> asked = MakeProbes(attributes, query);
  const std::string fallback = kFallback;
  const std::size_t cycle = asked.size();

  WithAttributes(MakeDocument(attributes), [&](int length, const xmlChar** array) {
    // Declared outside the repeated calls, so its buffer is reused and most copies need no
    // allocation.
    std::string out;
    using Text = Found<std::string>;
    auto localName = [array](int i) { return array[5 * i]; };
    auto prefix = [array](int i) { return array[5 * i + 1]; };
    auto uri = [array](int i) { return array[5 * i + 2]; };
    // A value is not zero-terminated but points into the parser's text, so both ends are needed.
    // The value of attribute 2 runs from array[13] to array[14].
    auto valueBegin = [array](int i) { return C(array[5 * i + 3]); };
    auto valueEnd = [array](int i) { return C(array[5 * i + 4]); };
    auto byQName = [&](const std::string& qName) {
      for (int i = 0; i < length; ++i) {
        // Compares prefix, colon and local name with the text without joining them; a null prefix
        // compares the local name alone. A miss scans all the attributes.
        if (xmlStrQEqual(prefix(i), localName(i), X(qName))) return i;
      }
      return -1;
    };
    auto byURI = [&](const std::string& u, const std::string& l) {
      for (int i = 0; i < length; ++i) {
        // Local names are distinct and namespaces are shared, so testing the name first rejects
        // almost everything. The URI is compared only at the matching attribute, and on a miss not
        // at all.
        if (xmlStrEqual(localName(i), X(l)) && xmlStrEqual(uri(i), X(u))) return i;
      }
      return -1;
    };
    // On a miss the text keeps its earlier content, but found is false and Describe then ignores
    // it.
    auto keepValue = [&](int i) {
      if (i >= 0) out.assign(valueBegin(i), valueEnd(i));
      return Text{i >= 0, &out};
    };
    auto position = [&](std::size_t i) { return static_cast<int>(asked[i].position); };

    switch (query.query) {
      case Query::kGetLength:
        return meter.Repeat(cycle, [&](std::size_t) { return length; });
      case Query::kGetURI:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const xmlChar* text = uri(position(i));
          // An attribute without a prefix has a null URI, which is reported as an empty string.
          out.assign(text ? C(text) : "");
          return Text{true, &out};
        });
      case Query::kGetLocalName:
        return meter.Repeat(cycle, [&](std::size_t i) {
          out.assign(C(localName(position(i))));
          return Text{true, &out};
        });
      case Query::kGetQName:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const int at = position(i);
          // The prefix is null for a name without one, and then no colon is written.
          if (prefix(at)) {
            out.assign(C(prefix(at))).append(1, ':').append(C(localName(at)));
          } else {
            out.assign(C(localName(at)));
          }
          return Text{true, &out};
        });
      case Query::kGetValueAtPosition:
        return meter.Repeat(cycle, [&](std::size_t i) { return keepValue(position(i)); });
      case Query::kGetValueByQName:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return keepValue(byQName(asked[i].qName)); });
      case Query::kGetIndexByQName:
        return meter.Repeat(cycle, [&](std::size_t i) { return byQName(asked[i].qName); });
      case Query::kGetValueByURI:
        return meter.Repeat(cycle, [&](std::size_t i) {
          return keepValue(byURI(asked[i].uri, asked[i].localName));
        });
      case Query::kGetIndexByURI:
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return byURI(asked[i].uri, asked[i].localName); });
      case Query::kHasAttribute:
        return meter.Repeat(cycle, [&](std::size_t i) { return byQName(asked[i].qName) >= 0; });
      case Query::kGetStringValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const int at = byQName(asked[i].qName);
          // Builds a new string on every call, the fallback included, instead of reusing the
          // shared one.
          return at >= 0 ? std::string(valueBegin(at), valueEnd(at)) : fallback;
        });
      case Query::kGetBooleanValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const int at = byQName(asked[i].qName);
          if (at < 0) return kBooleanDefault;
          // The length is tested first, so memcmp never reads past the end of the value. Only
          // "false" gives 0; "true" and any other text give 1.
          return valueEnd(at) - valueBegin(at) == 5 && std::memcmp(valueBegin(at), "false", 5) == 0
                     ? 0
                     : 1;
        });
      case Query::kGetNumberValue:
        return meter.Repeat(cycle, [&](std::size_t i) {
          const int at = byQName(asked[i].qName);
          if (at < 0) return kNumberDefault;
          int number = 0;
          // Takes a leading minus, so "-500" gives -500. Hits ask only for attributes whose value
          // is a number.
          std::from_chars(valueBegin(at), valueEnd(at), number);
          return number;
        });
    }
  });
}

// Twenty-one query cases at three sizes make 63 cases. GroupName gives the label that puts them
// beside the other sides of the same query and size.
void AddLibxml2Cases(std::vector<Case>& cases) {
  for (const QueryCase& query : QueryCases()) {
    for (const int count : kAttributeCounts) {
      cases.push_back(
          {GroupName(query, count), "libxml2", [=](Meter& m) { RunQuery(m, query, count); }});
    }
  }
}

const CaseFamily gLibxml2Cases(&AddLibxml2Cases);

}  // namespace
}  // namespace conduit::bench
