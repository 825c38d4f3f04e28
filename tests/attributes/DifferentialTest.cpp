// The attribute list against a real parser: libxml2's SAX2 interface reads each document, every
// element's attributes go into a list made by the loaded module, and every query must answer
// what libxml2 reported for that element. Two kinds of query answer otherwise by design and are
// counted apart: by URI and local name with the empty URI (always 0), and by URI and local name
// where another prefix of the same URI sorts first (only that one is used).
#include <gtest/gtest.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AttributeTestSupport.h"

namespace {

using conduit::test::ModuleAttributeList;
using conduit::test::Reads;
using conduit::test::Wide;

// The strings hold UTF-8 as libxml2 delivers it. Compare turns them into wide strings when it
// fills the list and turns answers back to UTF-8 to check them.
struct ReportedAttribute {
  std::string uri;  // empty for an attribute in no namespace
  std::string prefix;
  std::string localName;
  std::string value;

  // Prefix "xlink" with local name "href" gives "xlink:href"; without a prefix no colon is
  // written, since ":href" would be a different name.
  std::string QName() const { return prefix.empty() ? localName : prefix + ":" + localName; }
};

// The attributes keep the order in which libxml2 reported them, because a position in this vector
// is also the index expected from the list.
struct ReportedElement {
  std::string uri;
  std::vector<ReportedAttribute> attributes;
};

// libxml2 passes null for an absent prefix or URI, and a std::string must not be built from null.
// Absent and empty therefore both become the empty string.
std::string Text(const xmlChar* text) {
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The parser is created without user data, so libxml2 hands its own parser context to the handler.
// The result vector travels in that context's _private field, which Parse must set before the
// first chunk.
void OnStartElement(void* context, const xmlChar*, const xmlChar*, const xmlChar* uri, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  auto* elements = static_cast<std::vector<ReportedElement>*>(parser->_private);
  ReportedElement element{Text(uri), {}};
  // Five pointers per attribute: local name, prefix, URI, start and end of the value.
  for (int i = 0; i < attributeCount; ++i) {
    // The entry for attribute 2, for example, starts at pointer 10.
    const xmlChar** a = attributes + 5 * i;
    // The value is a range inside the parser's buffer with no terminating zero, so it has to be
    // built from both pointers. The copies are needed because the buffer belongs to libxml2.
    element.attributes.push_back(
        {Text(a[2]), Text(a[1]), Text(a[0]),
         std::string(reinterpret_cast<const char*>(a[3]), reinterpret_cast<const char*>(a[4]))});
  }
  elements->push_back(std::move(element));
}

// Parse learns of errors from the context's flags, so the messages themselves can be dropped.
void Quiet(void*, xmlErrorPtr) {}

// Freeing the context does not free the document hanging from it. The document goes first because
// its pointer is read from the context.
struct FreeParser {
  void operator()(xmlParserCtxtPtr parser) const {
    xmlFreeDoc(parser->myDoc);
    xmlFreeParserCtxt(parser);
  }
};

// Every element of `document` in document order; nullopt when libxml2 finds it not well-formed
// or not namespace-well-formed. The default SAX2 handlers stay for the internal subset, so that
// entities declared there are replaced.
std::optional<std::vector<ReportedElement>> Parse(const std::string& document) {
  xmlSAXHandler handler;
  // This fills in the complete default SAX2 table, so the replacements below must come after it.
  xmlSAXVersion(&handler, 2);
  handler.startElementNs = &OnStartElement;
  // The default content handlers work on the tree that the default start handler builds. With that
  // one replaced there are no element nodes to close or to add content to.
  handler.endElementNs = nullptr;
  handler.characters = nullptr;
  handler.ignorableWhitespace = nullptr;
  handler.cdataBlock = nullptr;
  handler.comment = nullptr;
  handler.processingInstruction = nullptr;
  handler.serror = &Quiet;

  // Declared before the parser, which holds a pointer to it, so that it is destroyed after the
  // parser.
  std::vector<ReportedElement> elements;
  const std::unique_ptr<xmlParserCtxt, FreeParser> parser(
      xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr));
  if (!parser) return std::nullopt;
  // Both options must be in place before parsing starts: one has entities replaced, the other
  // keeps the parser from fetching anything over the network.
  xmlCtxtUseOptions(parser.get(), XML_PARSE_NOENT | XML_PARSE_NONET);
  parser->_private = &elements;
  // The whole document goes in as one chunk, so its size must fit in an int. The final 1 marks the
  // end of input, which lets libxml2 notice a document that stops early.
  xmlParseChunk(parser.get(), document.data(), static_cast<int>(document.size()), 1);
  // A namespace error such as an undeclared prefix can leave wellFormed set and clear just
  // nsWellFormed, so both flags are needed. Elements gathered before an error are discarded.
  if (!parser->wellFormed || !parser->nsWellFormed) return std::nullopt;
  return elements;
}

// One object collects the tallies of a whole test. Besides being printed, they let the test check
// that the shared-URI case really came up.
struct Counts {
  int documents = 0;
  int elements = 0;
  int attributes = 0;
  int emptyURIQueries = 0;   // answer 0 by design
  int sharedURIQueries = 0;  // answer 0 by design: another prefix of the URI sorts first

  void Print(const char* what) const {
    std::printf(
        "%s: compared %d elements and %d attributes of %d documents with libxml2; by design, %d "
        "queries by URI answered 0 for the empty URI and %d for a prefix behind another of its "
        "URI\n",
        what, elements, attributes, documents, emptyURIQueries, sharedURIQueries);
  }
};

// What the list must answer for GetValue and GetIndex by `uri` and `localName`: the position
// of the attribute that libxml2 reported under that pair, unless the pair falls under one of the
// two cases where the list answers 0 by design.
std::optional<std::size_t> ExpectedByURI(const ReportedElement& element, const std::string& uri,
                                         const std::string& localName, Counts& counts) {
  std::optional<std::size_t> reported;
  std::optional<std::string> firstPrefix;  // in code-unit order, as the list sorts its prefixes
  // The loop goes on after a match, since a prefix that sorts earlier may come later. With a and b
  // both bound to one URI, b:id="1" a:x="2" gives reported 0 but first prefix "a" for local name
  // "id", so no answer is expected. For "x" the answer is 1.
  for (std::size_t i = 0; i < element.attributes.size(); ++i) {
    const ReportedAttribute& a = element.attributes[i];
    if (a.uri != uri) continue;
    if (a.localName == localName) reported = i;
    // The prefixes are widened first because the rule is about the list's code units, not UTF-8
    // bytes. Upper case comes before the underscore and lower case after it: "B", "_u", "a".
    if (!firstPrefix || Wide(a.prefix).compare(Wide(*firstPrefix)) < 0) firstPrefix = a.prefix;
  }
  // A pair that libxml2 did not report is an ordinary miss and must not be counted as one by
  // design.
  if (!reported) return std::nullopt;
  // Tested before the prefixes, so that a query with the empty URI is counted under one heading
  // only.
  if (uri.empty()) {
    ++counts.emptyURIQueries;
    return std::nullopt;
  }
  // The first prefix is set here, because the reported attribute itself passed through the loop
  // that chooses it.
  if (element.attributes[*reported].prefix != *firstPrefix) {
    ++counts.sharedURIQueries;
    return std::nullopt;
  }
  return reported;
}

// Fills a fresh list in libxml2's order, so that index i means the same attribute on both sides,
// then asks by index, by qualified name and by URI with local name.
void Compare(const host::ObjectModel& model, const ReportedElement& element, Counts& counts) {
  ModuleAttributeList list(model);
  for (const ReportedAttribute& a : element.attributes) {
    list->AddAttribute(Wide(a.uri), Wide(a.QName()), Wide(a.value));
  }
  const Reads reads(*list);
  const auto& attributes = element.attributes;
  const uint32 length = static_cast<uint32>(attributes.size());
  ++counts.elements;

  // An element without attributes skips the loop below, but its length and all the misses further
  // down are still checked.
  EXPECT_EQ(list->GetLength(), static_cast<int32>(length));
  for (uint32 i = 0; i < length; ++i) {
    const ReportedAttribute& a = attributes[i];
    SCOPED_TRACE("attribute " + a.QName());
    ++counts.attributes;
    EXPECT_EQ(reads.QName(i), a.QName());
    EXPECT_EQ(reads.LocalName(i), a.localName);
    EXPECT_EQ(reads.URI(i), a.uri);
    EXPECT_EQ(reads.Value(i), a.value);
    EXPECT_EQ(reads.Value(a.QName()), a.value);
    EXPECT_EQ(reads.Index(a.QName()), static_cast<int32>(i));

    const WideString qName = Wide(a.QName());
    const HostString hostName(qName);
    EXPECT_TRUE(list->HasAttribute(qName));
    EXPECT_TRUE(list->HasAttribute(hostName));
    EXPECT_EQ(list->GetStringValue(qName, nullptr).ToUTF8(), a.value);
    EXPECT_EQ(list->GetStringValue(hostName, HostString("")).ToUTF8(), a.value);
    // Just the exact text "false" is expected to read as false; "False", "0" and the empty value
    // read as true. The fallback passed below is the opposite of the expected answer, so a list
    // that wrongly falls back is caught.
    const bool16 boolean = a.value == "false" ? kFalse : kTrue;
    EXPECT_EQ(list->GetBooleanValue(qName, static_cast<bool16>(!boolean)), boolean);
    EXPECT_EQ(list->GetBooleanValue(hostName, static_cast<bool16>(!boolean)), boolean);
    ConversionError error;
    // The expected number comes from the host's own string conversion, since libxml2 reports text
    // only. This checks that the list converts as the host does, also for values such as "12px" or
    // "2147483648".
    const int32 number = HostString(a.value.c_str()).GetAsNumber(&error, nullptr);
    // The fallback must differ from the expected number: 42 is asked with fallback 0, and 0 with
    // fallback 1.
    const int32 otherNumber = number == 0 ? 1 : 0;
    EXPECT_EQ(list->GetNumberValue(qName, otherNumber), number);
    EXPECT_EQ(list->GetNumberValue(hostName, otherNumber), number);
    // Every form of GetType is expected to fail even for an attribute that exists, and to leave
    // the output string as it was.
    WideString type = Wide("untouched");
    EXPECT_FALSE(list->GetType(i, type));
    EXPECT_FALSE(list->GetType(qName, type));
    EXPECT_FALSE(list->GetType(Wide(a.uri), Wide(a.localName), type));
    EXPECT_EQ(type.ToUTF8(), "untouched");
  }
  // The length is the first index past the end, and -1 as uint32 is 4294967295, the largest index
  // there is.
  EXPECT_EQ(reads.QName(length), std::nullopt);
  EXPECT_EQ(reads.Value(length), std::nullopt);
  EXPECT_EQ(reads.URI(static_cast<uint32>(-1)), std::nullopt);
  // This answer is not looked up in the element, so a document under test may not have an
  // attribute called absent:name.
  EXPECT_EQ(reads.Value("absent:name"), std::nullopt);
  EXPECT_FALSE(list->HasAttribute(Wide("absent:name")));

  // Every URI of the element and its attributes, and one that none has, with every local name
  // of the element's attributes, and one that none has.
  std::set<std::string> uris{element.uri, "urn:example:absent"};
  // Sets keep repeated names from being asked, and counted, twice. Attributes a:id and b:x in two
  // URIs, on an element in a third, give 4 URIs and 3 local names, so 12 queries.
  std::set<std::string> localNames{"absent"};
  for (const ReportedAttribute& a : attributes) {
    uris.insert(a.uri);
    localNames.insert(a.localName);
  }
  for (const std::string& uri : uris) {
    for (const std::string& localName : localNames) {
      SCOPED_TRACE("{" + uri + "}" + localName);
      // Called once for each pair, because it also adds to the counts.
      const std::optional<std::size_t> expected = ExpectedByURI(element, uri, localName, counts);
      if (expected) {
        EXPECT_EQ(reads.Value(uri, localName), attributes[*expected].value);
        EXPECT_EQ(reads.Index(uri, localName), static_cast<int32>(*expected));
      } else {
        // Ordinary misses and those by design are checked alike; the difference shows up in the
        // counts alone.
        EXPECT_EQ(reads.Value(uri, localName), std::nullopt);
        EXPECT_EQ(reads.Index(uri, localName), std::nullopt);
      }
    }
  }
}

// The function returns void because ASSERT_TRUE needs that. A failed assertion leaves this
// function but not the test, so callers look at HasFailure before the next document.
void CompareDocument(const host::ObjectModel& model, const std::string& name,
                     const std::string& document, Counts& counts) {
  SCOPED_TRACE(name);
  const std::optional<std::vector<ReportedElement>> elements = Parse(document);
  ASSERT_TRUE(elements) << "libxml2 rejects the document:\n" << document;
  ++counts.documents;
  for (std::size_t i = 0; i < elements->size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    Compare(model, (*elements)[i], counts);
    if (::testing::Test::HasFailure()) return;  // one element's report is enough to go on
  }
}

// Random documents of a fixed seed. Prefixes and URIs come from small pools, so that prefixes
// are rebound, URIs shared and names repeated across elements; every document is well-formed
// and namespace-well-formed.
class DocumentGenerator {
 public:
  // The standard fixes the engine's sequence for a seed but not the results of the distributions,
  // so another standard library may give other documents.
  explicit DocumentGenerator(uint32 seed) : random_(seed) {}

  // The random state carries on from call to call, so reaching a certain document means generating
  // all those before it.
  std::string Next() {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Element(out, {}, 0);
    return out;
  }

 private:
  using Scope = std::map<std::string, std::string>;  // prefix to URI; "" for the default

  // Upper case, an underscore and a non-ASCII letter put the sorting of prefixes to the test. A
  // familiar prefix such as "xlink" is bound to whichever URI is drawn.
  static constexpr const char* kPrefixes[] = {"a",   "b",   "c",     "p",  "q",        "B",
                                              "ns1", "svg", "xlink", "_u", "\xC3\xA9", "z.z"};
  // Some entries differ by a trailing slash or by case alone. Namespace names are compared
  // character by character, so these must stay apart.
  static constexpr const char* kURIs[] = {"urn:a",
                                          "urn:shared",
                                          "http://www.w3.org/1999/xlink",
                                          "http://example.com/ns/b",
                                          "http://example.com/ns/b/",
                                          "urn:case:A",
                                          "urn:case:a"};
  static constexpr const char* kLocalNames[] = {"id",
                                                "name",
                                                "href",
                                                "type",
                                                "value",
                                                "x",
                                                "y",
                                                "lang",
                                                "data-v",
                                                "a.b",
                                                "_k",
                                                "n1",
                                                "\u00FCber",
                                                "long-name-with-dashes",
                                                "A",
                                                "a"};
  // Values are written between double quotes as they stand, so markup characters must already be
  // escaped. Tab and newline are character references because a parser turns literal ones in an
  // attribute into spaces.
  static constexpr const char* kValues[] = {"",
                                            "true",
                                            "false",
                                            "False",
                                            "0",
                                            "42",
                                            " -17 ",
                                            "2147483648",
                                            "-99999999999",
                                            "yes",
                                            "12px",
                                            "a b  c",
                                            "&amp;&lt;&gt;&quot;&apos;",
                                            "&#x1F600; and &#233;",
                                            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                            "x:y",
                                            "urn:a",
                                            "tab&#9;and&#10;newline",
                                            "  spaced  "};

  template <std::size_t N>
  const char* Pick(const char* const (&pool)[N]) {
    return pool[std::uniform_int_distribution<std::size_t>(0, N - 1)(random_)];
  }
  // Both bounds are included, so Between(0, 5) == 0 holds about once in six draws.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // The scope is taken by value: declarations made here reach this element's descendants, but not
  // its siblings or its parent.
  void Element(std::string& out, Scope scope, int depth) {
    std::string declarations;
    // A draw that repeats a declaration is dropped and still uses up its turn. The first draw
    // cannot repeat one, so the root declares at least one namespace.
    for (int n = Between(depth == 0 ? 1 : 0, depth == 0 ? 4 : 2); n > 0; --n) {
      if (Between(0, 5) == 0) {
        // The default namespace, or its undeclaration where one is in scope.
        const std::string uri = scope.count("") && Between(0, 2) == 0 ? "" : Pick(kURIs);
        // Declaring the same thing twice in one tag would repeat an attribute, which is not
        // well-formed.
        if (declarations.find(" xmlns=") != std::string::npos) continue;
        declarations += " xmlns=\"" + uri + "\"";
        scope[""] = uri;
      } else {
        const std::string prefix = Pick(kPrefixes);
        if (declarations.find(" xmlns:" + prefix + "=") != std::string::npos) continue;
        const std::string uri = Pick(kURIs);
        declarations += " xmlns:" + prefix + "=\"" + uri + "\"";
        // Replaces a binding inherited from an ancestor, which is how a prefix comes to mean
        // different URIs at different depths.
        scope[prefix] = uri;
      }
    }
    // The prefix "xml" is bound without a declaration. Having it here also keeps the list from
    // being empty, which the draws by index below rely on.
    std::vector<std::string> prefixes{"xml"};
    for (const auto& [prefix, uri] : scope) {
      // The default namespace does not apply to attributes, so it offers no prefix to draw.
      if (!prefix.empty()) prefixes.push_back(prefix);
    }
    const std::string elementPrefix =
        Between(0, 2) == 0 ? prefixes[Between(0, static_cast<int>(prefixes.size()) - 1)] : "";
    // An element that drew "xml" is written without a prefix, so tags look like "e0" or "a:e2".
    const std::string tag =
        (elementPrefix.empty() || elementPrefix == "xml" ? "" : elementPrefix + ":") + "e" +
        std::to_string(depth);

    // Unique qualified names, and unique expanded names among the prefixed ones.
    std::set<std::string> qNames;
    std::set<std::pair<std::string, std::string>> expanded;
    std::string attributes;
    for (int n = Between(0, 7); n > 0; --n) {
      std::string localName = Pick(kLocalNames);
      std::string prefix;
      if (Between(0, 1) == 0) {
        prefix = prefixes[Between(0, static_cast<int>(prefixes.size()) - 1)];
        if (prefix == "xml") localName = Between(0, 1) ? "lang" : "space";
      }
      const std::string qName = prefix.empty() ? localName : prefix + ":" + localName;
      // The prefix was taken from the scope, so this lookup finds it and adds nothing.
      const std::string uri = prefix.empty()    ? ""
                              : prefix == "xml" ? "http://www.w3.org/XML/1998/namespace"
                                                : scope[prefix];
      // With a and b bound to one URI, a:id and b:id have different qualified names but the same
      // expanded name, which namespace rules forbid. Attributes without a prefix are in no
      // namespace, so their qualified names suffice.
      if (qNames.count(qName) || (!prefix.empty() && expanded.count({uri, localName}))) continue;
      qNames.insert(qName);
      if (!prefix.empty()) expanded.insert({uri, localName});
      // xml:space has just these two defined values, so it draws none from the pool.
      const std::string value = prefix == "xml" && localName == "space"
                                    ? (Between(0, 1) ? "preserve" : "default")
                                    : Pick(kValues);
      attributes += " " + qName + "=\"" + value + "\"";
    }

    out += "<" + tag + declarations + attributes;
    // Elements at depth 4 have no children, which ends the recursion and limits a document to 1 +
    // 3 + 9 + 27 + 81 = 121 elements.
    const int children = depth < 4 ? Between(0, 3) : 0;
    if (children == 0) {
      out += "/>";
      return;
    }
    out += ">";
    for (int i = 0; i < children; ++i) {
      if (Between(0, 3) == 0) out += "text &amp; more";
      Element(out, scope, depth + 1);
    }
    out += "</" + tag + ">";
  }

  std::mt19937 random_;
};

class DifferentialTest : public conduit::test::RegisteredModuleTest {};

TEST_F(DifferentialTest, AgreesWithLibxml2OnTheCorpus) {
  Counts counts;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(CONDUIT_ATTRIBUTE_CORPUS)) {
    // Every entry is taken, so the corpus directory must hold nothing but documents that libxml2
    // accepts.
    files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the first failure the same on each run.
  std::sort(files.begin(), files.end());
  // Keeps the test from passing with an empty or nearly empty corpus.
  ASSERT_GE(files.size(), 10u);
  for (const std::filesystem::path& file : files) {
    // Binary mode hands libxml2 the stored bytes, with line ends and encoding unchanged.
    std::ifstream in(file, std::ios::binary);
    std::stringstream document;
    document << in.rdbuf();
    CompareDocument(ObjectModel(), file.filename().string(), document.str(), counts);
    if (HasFailure()) break;
  }
  counts.Print("corpus");
  EXPECT_GT(counts.sharedURIQueries, 0) << "the corpus should share URIs between prefixes";
}

TEST_F(DifferentialTest, AgreesWithLibxml2OnSeededRandomDocuments) {
  Counts counts;
  DocumentGenerator generator(20240501);
  // Stops at the first failing document, whose number and element are in the trace.
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    CompareDocument(ObjectModel(), "random document " + std::to_string(i), generator.Next(),
                    counts);
  }
  counts.Print("random");
  // Shows that the random documents did reach the case of a prefix hidden behind another of its
  // URI.
  EXPECT_GT(counts.sharedURIQueries, 0);
}

}  // namespace
