#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace conduit::bench {

// One attribute of the element that every side reads: the list is filled with these, and the
// peers parse the same element from a document.
struct AttributeSpec {
  std::string uri;  // empty for a name without a prefix, which is in no namespace
  std::string prefix;
  std::string localName;
  std::string value;

  std::string QName() const { return prefix.empty() ? localName : prefix + ":" + localName; }
};

// `count` attributes: one in four without a prefix, the rest spread over three namespaces;
// local names in no order and of a common shape; values that are numbers, booleans or text.
std::vector<AttributeSpec> MakeAttributes(int count);

// The same attributes, all with the one prefix of one namespace.
std::vector<AttributeSpec> MakePrefixedAttributes(int count);

// A document whose root element carries `attributes` after the declarations of their namespaces.
std::string MakeDocument(const std::vector<AttributeSpec>& attributes);

enum class Query {
  kGetLength,
  kGetURI,
  kGetLocalName,
  kGetQName,
  kGetValueAtPosition,
  kGetValueByQName,
  kGetIndexByQName,
  kGetValueByURI,
  kGetIndexByURI,
  kHasAttribute,
  kGetStringValue,
  kGetBooleanValue,
  kGetNumberValue,
};

struct QueryCase {
  const char* name;
  Query query;
  bool hit;
};

// Every query, with a case for names that are there and one for names that are not where the
// cost differs.
const std::vector<QueryCase>& QueryCases();

// True for the typed getters, which the module has in a WideString and a HostString form.
bool HasHostStringForm(Query query);

// What one call of a cycle asks: a position, or a qualified name, or a URI and a local name.
struct Probe {
  std::size_t position = 0;
  std::string qName;
  std::string uri;
  std::string localName;
};

// The calls of one cycle: every position; every name (the numbers' getter: every name whose
// value is a number; the URI queries: every name with a prefix); or as many names that are
// not there.
std::vector<Probe> MakeProbes(const std::vector<AttributeSpec>& attributes, const QueryCase& query);

// What the typed getters get as their default, and what the boolean and number getters' defaults
// are.
inline constexpr const char* kFallback = "fallback";
inline constexpr int kBooleanDefault = 1;
inline constexpr int kNumberDefault = -1;

}  // namespace conduit::bench

namespace conduit::bench {

inline constexpr int kAttributeCounts[] = {8, 64, 512};

// "attributes GetValue(qName), hit/64"
std::string GroupName(const QueryCase& query, int count);

}  // namespace conduit::bench
