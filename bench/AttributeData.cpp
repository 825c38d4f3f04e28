/*
 * Builds the attribute data, the calls and the labels that the attribute benchmarks share.
 * MakeAttributes derives names, values and namespaces from the index alone, so two sides that ask
 * for the same count work on equal data. MakeDocument turns that list into XML for the sides that
 * parse. QueryCases lists what to measure, and MakeProbes turns one such case and the same list
 * into the arguments of one cycle, so its list must be the one that the side under test holds.
 */
#include "AttributeData.h"

namespace conduit::bench {
namespace {

struct Namespace {
  const char* prefix;
  const char* uri;
};
constexpr Namespace kNamespaces[] = {
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"ex", "urn:example:attributes"},
};

// 100003 is prime, so names stay distinct for i below it. They also come unsorted: 12 gives
// attribute95028 and 13 gives attribute2944.
std::string LocalNameOf(int i) { return "attribute" + std::to_string((i * 7919) % 100003); }

// The kind of value follows i % 3: 0 gives "-500", 1 gives "true", 2 gives "text of attribute 2",
// and 4 gives "false".
std::string ValueOf(int i) {
  switch (i % 3) {
    case 0:
      return std::to_string(i * 37 - 500);
    case 1:
      return i % 2 ? "true" : "false";
    default:
      return "text of attribute " + std::to_string(i);
  }
}

// The first character is enough to tell, because the other values that ValueOf makes begin with a
// letter.
bool IsNumber(const std::string& value) {
  return !value.empty() && (value[0] == '-' || (value[0] >= '0' && value[0] <= '9'));
}

}  // namespace

std::vector<AttributeSpec> MakeAttributes(int count) {
  std::vector<AttributeSpec> attributes;
  for (int i = 0; i < count; ++i) {
    AttributeSpec attribute{"", "", LocalNameOf(i), ValueOf(i)};
    if (i % 4 != 0) {
      // Index 0 of each four stays without a namespace; 1, 2 and 3 pick xlink, dc and ex, hence
      // the minus one.
      const Namespace& space = kNamespaces[i % 4 - 1];
      attribute.uri = space.uri;
      attribute.prefix = space.prefix;
    }
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

std::vector<AttributeSpec> MakePrefixedAttributes(int count) {
  std::vector<AttributeSpec> attributes;
  for (int i = 0; i < count; ++i) {
    attributes.push_back({kNamespaces[2].uri, kNamespaces[2].prefix, LocalNameOf(i), ValueOf(i)});
  }
  return attributes;
}

// Values are written without escaping, so they must hold no markup characters; those of ValueOf
// are letters, digits, spaces and minus signs. All three namespaces are declared, used or not.
std::string MakeDocument(const std::vector<AttributeSpec>& attributes) {
  std::string document = "<element";
  for (const Namespace& space : kNamespaces) {
    document.append(" xmlns:").append(space.prefix).append("=\"").append(space.uri).append("\"");
  }
  for (const AttributeSpec& attribute : attributes) {
    document.append(" ")
        .append(attribute.QName())
        .append("=\"")
        .append(attribute.value)
        .append("\"");
  }
  return document + "/>";
}

const std::vector<QueryCase>& QueryCases() {
  static const std::vector<QueryCase> cases = {
      {"GetLength", Query::kGetLength, true},
      {"GetURI(position)", Query::kGetURI, true},
      {"GetLocalName(position)", Query::kGetLocalName, true},
      {"GetQName(position)", Query::kGetQName, true},
      {"GetValue(position)", Query::kGetValueAtPosition, true},
      {"GetValue(qName)", Query::kGetValueByQName, true},
      {"GetValue(qName)", Query::kGetValueByQName, false},
      {"GetIndex(qName)", Query::kGetIndexByQName, true},
      {"GetIndex(qName)", Query::kGetIndexByQName, false},
      {"GetValue(uri, localName)", Query::kGetValueByURI, true},
      {"GetValue(uri, localName)", Query::kGetValueByURI, false},
      {"GetIndex(uri, localName)", Query::kGetIndexByURI, true},
      {"GetIndex(uri, localName)", Query::kGetIndexByURI, false},
      {"HasAttribute", Query::kHasAttribute, true},
      {"HasAttribute", Query::kHasAttribute, false},
      {"GetStringValue", Query::kGetStringValue, true},
      {"GetStringValue", Query::kGetStringValue, false},
      {"GetBooleanValue", Query::kGetBooleanValue, true},
      {"GetBooleanValue", Query::kGetBooleanValue, false},
      {"GetNumberValue", Query::kGetNumberValue, true},
      {"GetNumberValue", Query::kGetNumberValue, false},
  };
  return cases;
}

bool HasHostStringForm(Query query) {
  return query == Query::kHasAttribute || query == Query::kGetStringValue ||
         query == Query::kGetBooleanValue || query == Query::kGetNumberValue;
}

// In this switch, continue moves on to the next attribute, while break leads to the qualified-name
// probe below it. Eight attributes give one probe for the length, eight for a position query and
// six for a URI query.
std::vector<Probe> MakeProbes(const std::vector<AttributeSpec>& attributes,
                              const QueryCase& query) {
  std::vector<Probe> probes;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const AttributeSpec& attribute = attributes[i];
    switch (query.query) {
      case Query::kGetLength:
        if (i == 0) probes.push_back({});
        continue;
      case Query::kGetURI:
      case Query::kGetLocalName:
      case Query::kGetQName:
      case Query::kGetValueAtPosition:
        probes.push_back({i, "", "", ""});
        continue;
      case Query::kGetValueByURI:
      case Query::kGetIndexByURI:
        if (attribute.uri.empty()) continue;
        // A miss keeps the real URI and changes only the local name. Generated names end in a
        // digit, so one with "-absent" matches none of them.
        probes.push_back(
            {0, "", attribute.uri, attribute.localName + (query.hit ? "" : "-absent")});
        continue;
      // Only hits are narrowed to numbers: of eight attributes, 0, 3 and 6 remain. Misses keep all
      // eight, since their names are not found anyway.
      case Query::kGetNumberValue:
        if (query.hit && !IsNumber(attribute.value)) continue;
        break;
      default:
        break;
    }
    AttributeSpec asked = attribute;
    if (!query.hit) asked.localName += "-absent";
    probes.push_back({0, asked.QName(), "", ""});
  }
  return probes;
}

}  // namespace conduit::bench

namespace conduit::bench {

// Position queries have no miss case, so their label leaves the word out, as in "attributes
// GetLength/8".
std::string GroupName(const QueryCase& query, int count) {
  const bool position = query.query == Query::kGetLength || query.query == Query::kGetURI ||
                        query.query == Query::kGetLocalName || query.query == Query::kGetQName ||
                        query.query == Query::kGetValueAtPosition;
  return std::string("attributes ") + query.name +
         (position    ? ""
          : query.hit ? ", hit"
                      : ", miss") +
         "/" + std::to_string(count);
}

}  // namespace conduit::bench
