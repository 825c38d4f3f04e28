/*
 * Feeds XML documents to DocumentReader in chunks of chosen size and checks the root's attributes
 * or the text of the problem it reports. ReadDocument and ReadRoot put a reader and a ChunkedBytes
 * source together and return the outcome as one Read value. A table of small documents covers
 * namespaces, entities, encodings and faults, and further tests cover size limits, silence on
 * standard error and external entities. Several limits appear both as constants and as numbers in
 * expected messages, so the two have to change together.
 */
#include "DocumentReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libxml/globals.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AsciiAsUtf16.h"

namespace samples {
// For GoogleTest's messages.
std::ostream& operator<<(std::ostream& out, const XmlAttribute& a) {
  // GoogleTest finds this operator by argument-dependent lookup, so it has to stand in the
  // namespace of XmlAttribute, not in the unnamed one below.
  return out << a.qName << "=\"" << a.value << "\" {" << a.uri << "}";
}
}  // namespace samples

namespace {

using samples::XmlAttribute;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct Attr {
  // The uri is empty for an attribute without a prefix, even where the element has a default
  // namespace: in the Namespaces case "w" has none, while "x:k" has "urn:x".
  std::string qName, value, uri;
  // Equality with the reader's own type lets the cases list plain triples and hand them straight
  // to the matcher.
  bool operator==(const XmlAttribute& a) const {
    return a.qName == qName && a.value == value && a.uri == uri;
  }
};

using samples::XmlReach;

// What one run left behind, held by value so that it outlives the reader and the byte source.
struct Read {
  bool succeeded;
  std::vector<XmlAttribute> attributes;
  samples::XmlProblem problem;
  std::size_t fed;  // bytes the reader asked for before it wanted no more
};

// The document in parts of at most `chunk` bytes, however many the parser asks for.
class ChunkedBytes final : public samples::XmlByteSource {
 public:
  ChunkedBytes(const std::string& document, std::size_t chunk)
      : document_(document), chunk_(chunk) {}
  // Returns the smallest of what is left, the chunk size and the room in the buffer. Ten bytes in
  // chunks of 7 come as 7, then 3, then 0, and 0 tells the reader that the document has ended.
  int Read(char* buffer, int size) override {
    const std::size_t part =
        std::min({document_.size() - fed_, chunk_, static_cast<std::size_t>(size)});
    // string::copy writes no terminating null, so the buffer needs room for exactly the bytes
    // returned.
    document_.copy(buffer, part, fed_);
    fed_ += part;
    // The cast cannot overflow, because part is at most size, which is an int.
    return static_cast<int>(part);
  }
  std::size_t Fed() const { return fed_; }

 private:
  // A reference, so the document must outlive this source; ReadDocument keeps both within one
  // call.
  const std::string& document_;
  std::size_t chunk_;
  std::size_t fed_ = 0;
};

// The limit bounds how many characters the attributes may come to after expansion. Its default of
// 1 << 20 is far above what the small cases need.
Read ReadDocument(const std::string& document, std::size_t chunk, XmlReach reach,
                  std::size_t limit = 1 << 20) {
  samples::DocumentReader reader(limit, reach);
  ChunkedBytes bytes(document, chunk);
  const bool succeeded = reader.Read(bytes);
  return {succeeded, reader.Attributes(), reader.Problem(), bytes.Fed()};
}

// Reads on to the end of the document, so a fault after the root's start tag fails the read as
// well.
Read ReadRoot(const std::string& document, std::size_t chunk, std::size_t limit = 1 << 20) {
  return ReadDocument(document, chunk, XmlReach::kDocument, limit);
}

struct RootCase {
  const char* name;
  std::string document;
  // Compared only when problem is empty; for a refused document the attributes are not looked at.
  std::vector<Attr> attributes;
  const char* problem = "";  // a part of it; empty when the document is read
};

class RootElement : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootElement, GivesTheRootsAttributesOrTheFirstProblem) {
  const RootCase& c = GetParam();
  // The first size offers the whole document at once, as far as the parser's buffer allows. Single
  // bytes split byte-order marks, UTF-8 sequences and UTF-16 units between calls, and sevens cut
  // at places that shift through the text. The outcome has to be the same for the three.
  for (const std::size_t chunk : {c.document.size() + 1, std::size_t{1}, std::size_t{7}}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    const Read read = ReadRoot(c.document, chunk);
    if (*c.problem == '\0') {
      EXPECT_TRUE(read.succeeded) << read.problem.Describe();
      EXPECT_THAT(read.attributes, ElementsAreArray(c.attributes));
    } else {
      EXPECT_FALSE(read.succeeded);
      EXPECT_THAT(read.problem.Describe(), HasSubstr(c.problem));
    }
  }
}

// Internal entities for the cases below. co holds a reference to a predefined entity, nested goes
// through co and adds a character reference, and ns serves inside a namespace name. So
// "[&nested;]" must come out as "[Acme & Sons, © 2024]", expanded through two levels.
const std::string kEntities =
    "<!DOCTYPE r [\n"
    "  <!ENTITY co \"Acme &amp; Sons\">\n"
    "  <!ENTITY tabbed \"a&#9;b\">\n"
    "  <!ENTITY nested \"&co;, &#169; 2024\">\n"
    "  <!ENTITY ns \"urn:example\">\n"
    "]>\n";

// Positions count from 1. In FaultAfterTheRoot the 16 characters up to the end of "</a>" have been
// read when the mismatch is found, hence column 17. The Utf16LE and Utf16BE cases pass a length
// because their literals contain null bytes, at which a plain conversion would stop: 2 bytes of
// mark and 10 characters of 2 bytes make 22.
INSTANTIATE_TEST_SUITE_P(
    Documents, RootElement,
    ::testing::Values(
        RootCase{"Attributes", "<r a=\"1\" b='two'/>", {{"a", "1", ""}, {"b", "two", ""}}},
        RootCase{"Namespaces",
                 "<svg xmlns='http://www.w3.org/2000/svg' xmlns:x='urn:x' x:k='v' w='1' "
                 "xml:lang='en'/>",
                 {{"x:k", "v", "urn:x"},
                  {"w", "1", ""},
                  {"xml:lang", "en", "http://www.w3.org/XML/1998/namespace"}}},
        RootCase{
            "PrologFirst",
            "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- c -->\n<?pi x?>\n<!DOCTYPE r>\n<r a='1'/>",
            {{"a", "1", ""}}},
        RootCase{"PredefinedAndCharacterReferences",
                 "<r a='x&amp;y&#38;z&lt;&#x41;&quot;'/>",
                 {{"a", "x&y&z<A\"", ""}}},
        RootCase{"WhiteSpaceNormalized", "<r a='1\t2\n3'/>", {{"a", "1 2 3", ""}}},
        RootCase{"InternalEntities",
                 kEntities + "<r p='&co;' t='&tabbed;' n='[&nested;]'/>",
                 {{"p", "Acme & Sons", ""},
                  // The tab that the character reference left in the replacement text is
                  // white space in the attribute, as XML reads it.
                  {"t", "a b", ""},
                  {"n", "[Acme & Sons, \xC2\xA9 2024]", ""}}},
        RootCase{"EntityInANamespaceName",
                 kEntities + "<r xmlns:e='&ns;/x' e:a='1'/>",
                 {{"e:a", "1", "urn:example/x"}}},
        RootCase{"DefaultedAttributesLeftOut",
                 "<!DOCTYPE r [<!ATTLIST r d CDATA 'dflt'>]><r a='1'/>",
                 {{"a", "1", ""}}},
        RootCase{"TokenisedValuesNormalisedAfterExpansion",
                 "<!DOCTYPE r [<!ENTITY e ' internal42 '>\n"
                 "<!ATTLIST r id ID #IMPLIED t NMTOKENS #IMPLIED k (x|y) #IMPLIED "
                 "c CDATA #IMPLIED>]>\n"
                 "<r id='&e;' t='  a &e;  b ' k=' x ' c=' &e; ' u=' &e; '/>",
                 {{"id", "internal42", ""},
                  {"t", "a internal42 b", ""},
                  {"k", "x", ""},
                  {"c", "  internal42  ", ""},
                  {"u", "  internal42  ", ""}}},
        // Errors of validity, and a namespace name that is an IRI, leave a document well-formed.
        RootCase{"RedefinedElementDeclaration",
                 "<!DOCTYPE r [<!ELEMENT r EMPTY><!ELEMENT r ANY>]><r a='1'/>",
                 {{"a", "1", ""}}},
        RootCase{"DefaultValueOfTheWrongType",
                 "<!DOCTYPE r [<!ATTLIST r n NMTOKEN 'not a token'>]><r a='1'/>",
                 {{"a", "1", ""}}},
        RootCase{"RedeclaredPredefinedEntity",
                 "<!DOCTYPE r [<!ENTITY lt 'x'>]><r a='1'/>",
                 {{"a", "1", ""}}},
        RootCase{"IriAsNamespaceName",
                 "<r xmlns:p='http://example.org/ros\xC3\xA9' p:a='1'/>",
                 {{"p:a", "1", "http://example.org/ros\xC3\xA9"}}},
        RootCase{"ContentRead",
                 "<r a='1'><c>&amp;<![CDATA[x]]><?pi?><!-- c --></c></r>",
                 {{"a", "1", ""}}},
        RootCase{"FaultAfterTheRoot", "<a b=\"1\"><c></a>", {}, "line 1, column 17: Opening and"},
        RootCase{"UndefinedEntityInContent", "<r a='1'>\n&undefined;</r>", {}, "line 2, column"},
        RootCase{"UnbalancedEntityInContent",
                 "<!DOCTYPE r [<!ENTITY e '<x>'>]><r>&e;</r>",
                 {},
                 "line 1"},
        RootCase{"TextAfterTheRoot", "<r/>\njunk", {}, "line 2, column 1: Extra content"},
        RootCase{"Utf8MarkAndUtf8Declared",
                 "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><r/>",
                 {}},
        RootCase{"Utf8MarkAndLatin1Declared",
                 "\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><r/>",
                 {},
                 "the byte-order mark says UTF-8, the XML declaration iso-8859-1"},
        RootCase{"Utf16MarkAndUtf8Declared",
                 "\xFF\xFE" + Utf16LE("<?xml version='1.0' encoding='utf-8'?><r/>"),
                 {},
                 "the byte-order mark says UTF-16, the XML declaration utf-8"},
        RootCase{"Utf16MarkAndUtf16Declared",
                 "\xFE\xFF" + Utf16BE("<?xml version='1.0' encoding='UTF-16'?><r a='1'/>"),
                 {{"a", "1", ""}}},
        RootCase{"UndefinedPrefixInContent", "<r><p:c/></r>", {}, "Namespace prefix p"},
        RootCase{"Utf16LE",
                 std::string("\xFF\xFE<\0r\0 \0a\0=\0'\0\xE9\0'\0/\0>\0", 22),
                 {{"a", "\xC3\xA9", ""}}},
        RootCase{"Utf16BE",
                 std::string("\xFE\xFF\0<\0r\0 \0a\0=\0'\0\xE9\0'\0/\0>", 22),
                 {{"a", "\xC3\xA9", ""}}},
        RootCase{"RedefinedAttribute", "<r a='1' a='2'/>", {}, "line 1, column"},
        RootCase{"UnquotedValue", "<?xml version='1.0'?>\n<svg width=120>", {}, "line 2, column"},
        RootCase{"UndefinedEntity", "<r a='&nope;'/>", {}, "nope"},
        RootCase{"UndefinedPrefix", "<r p:a='1'/>", {}, "p"},
        RootCase{
            "EntityWithLessThan", "<!DOCTYPE r [<!ENTITY l '&#60;'>]><r a='&l;'/>", {}, "line 1"},
        RootCase{"EntityLoop",
                 "<!DOCTYPE r [<!ENTITY a '&b;'><!ENTITY b '&a;'>]><r x='&a;'/>",
                 {},
                 "line 1"},
        RootCase{"NoRoot", "<?xml version='1.0'?>\n<!-- only -->\n", {}, "line"},
        RootCase{"Empty", "", {}, "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds nine entities on top of lol, each made of ten references to the one before. lol9
// therefore stands for 10 to the power of 9 copies of "lol", three billion characters, from a
// document of under a kilobyte or so.
std::string BillionLaughs() {
  std::string document = "<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  std::string previous = "lol";
  for (int i = 1; i < 10; ++i) {
    std::string value;
    for (int j = 0; j < 10; ++j) value += "&" + previous + ";";
    // Renamed only after value has been built, since value has to refer to the entity of the round
    // before.
    previous = "lol" + std::to_string(i);
    document += "<!ENTITY " + previous + " \"" + value + "\">\n";
  }
  return document + "]>\n<lolz a=\"&lol9;\">&lol9;</lolz>\n";
}

TEST(RootElementLimits, BillionLaughsIsRefused) {
  const Read read = ReadRoot(BillionLaughs(), 4096);
  EXPECT_FALSE(read.succeeded);
  EXPECT_THAT(read.problem.Describe(), HasSubstr("line 13"));
}

// Entities that libxml2 lets expand, but past what the attributes may come to.
TEST(RootElementLimits, GrowthPastTheLimitIsRefused) {
  const std::string document =
      "<!DOCTYPE r [<!ENTITY x '" + std::string(200, 'x') + "'>]><r a='&x;&x;&x;' b='&x;'/>";
  // Four expansions of 200 characters make 800. The limit that just holds is 802, and the 2
  // matches the two one-letter attribute names. One less, 801, is refused below, so the pair of
  // reads fixes the exact bound.
  const Read within = ReadRoot(document, 4096, 4 * 200 + 2);
  EXPECT_TRUE(within.succeeded) << within.problem.Describe();
  const Read past = ReadRoot(document, 4096, 4 * 200 + 1);
  EXPECT_FALSE(past.succeeded);
  EXPECT_THAT(past.problem.Describe(), HasSubstr("attributes grow past 801 characters"));
}

TEST(RootElementLimits, ReadingToTheRootStopsAtItsStartTag) {
  // The content has an undefined entity and mismatched tags, which would fail a read of the whole
  // document. Success shows that parsing ended at the start tag.
  const std::string document =
      "<r a='1'>&undefined; <unclosed></wrong>" + std::string(1 << 20, 'x');
  const Read read = ReadDocument(document, 4096, XmlReach::kRootTag);
  EXPECT_TRUE(read.succeeded) << read.problem.Describe();
  EXPECT_THAT(read.attributes, ElementsAreArray(std::vector<Attr>{{"a", "1", ""}}));
  // The start tag lies in the first chunk, but the parser may read ahead. Three chunks, 12288
  // bytes, are allowed out of a document of more than a million.
  EXPECT_LE(read.fed, 3 * 4096u);
}

// Builds one empty element with the given number of attributes: for 2 it is <r a0='u:0'
// a1='u:1'/>. Numbered names avoid the duplicate-attribute error. With the prefix "xmlns:p" the
// same loop makes namespace declarations, whose values must not be empty.
std::string TagOf(int attributes, const std::string& prefix = "a") {
  std::string tag = "<r";
  for (int i = 0; i < attributes; ++i)
    tag += " " + prefix + std::to_string(i) + "='u:" + std::to_string(i) + "'";
  return tag + "/>";
}

// libxml2 2.9 compares every attribute of a tag with every other: the reader bounds how many
// it lets libxml2 see, so that no tag takes time in the square of its size.
TEST(RootElementLimits, AStartTagOfTooManyAttributesIsRefused) {
  // Exactly the permitted number is still read; the two refusals below use twice that number plus
  // one, 20001.
  EXPECT_TRUE(ReadRoot(TagOf(samples::kMostAttributes), 4096).succeeded);
  const Read many = ReadRoot(TagOf(2 * samples::kMostAttributes + 1), 4096);
  EXPECT_FALSE(many.succeeded);
  EXPECT_THAT(many.problem.Describe(), HasSubstr("line 1, column"));
  EXPECT_THAT(many.problem.Describe(), HasSubstr("more than 10000 attributes"));
  // Declarations are reported in words of their own, so the message tells which of the two kinds
  // went past the bound.
  const Read declarations = ReadRoot(TagOf(2 * samples::kMostAttributes + 1, "xmlns:p"), 4096);
  EXPECT_FALSE(declarations.succeeded);
  EXPECT_THAT(declarations.problem.Describe(), HasSubstr("more than 10000 namespace declarations"));
}

TEST(RootElementLimits, AnEntityThatHoldsATagOfTooManyAttributesIsRefused) {
  const std::string few = TagOf(samples::kMostAttributes);
  std::string many;
  // Four tags of 10000 attributes put 40000 into one entity. This must pass, because the bound
  // applies to a single tag, not to their sum.
  for (int i = 0; i < 4; ++i) many += few;  // many tags, each within the bound
  const Read within = ReadRoot("<!DOCTYPE r [<!ENTITY e \"" + many + "\">]><r>&e;</r>", 4096);
  EXPECT_TRUE(within.succeeded) << within.problem.Describe();
  // One attribute past the bound is enough here, and the entity is never used in the document: its
  // declaration alone gets it refused. TagOf writes single quotes, so the tag fits between the
  // double quotes of the entity value.
  const Read past = ReadRoot(
      "<!DOCTYPE r [<!ENTITY e \"" + TagOf(samples::kMostAttributes + 1) + "\">]><r/>", 4096);
  EXPECT_FALSE(past.succeeded);
  EXPECT_THAT(past.problem.Describe(), HasSubstr("the entity e holds a tag of more than 10000"));
}

// libxml2 2.9's dictionary of names walks ever longer chains past some thousands of names.
TEST(RootElementLimits, TooManyDistinctNamesAreRefused) {
  std::string document = "<r>";
  // Numbering makes each element name new, 51000 of them where 50000 names are allowed. The
  // elements are empty and side by side, so depth plays no part.
  for (int i = 0; i < samples::kMostNames + 1000; ++i) document += "<e" + std::to_string(i) + "/>";
  const Read read = ReadRoot(document + "</r>", 4096);
  EXPECT_FALSE(read.succeeded);
  EXPECT_THAT(read.problem.Describe(), HasSubstr("more than 50000 distinct names"));
}

TEST(RootElementLimits, ADocumentTypeOfTooManyAttributeDeclarationsIsRefused) {
  std::string document = "<!DOCTYPE r [<!ATTLIST r";
  // The loop includes its end value, which makes 10001 declarations, one too many. The root uses
  // none of them, so the declarations by themselves are what is refused.
  for (int i = 0; i <= samples::kMostAttributeDeclarations; ++i)
    document += " a" + std::to_string(i) + " CDATA 'x'";
  const Read read = ReadRoot(document + ">]><r/>", 4096);
  EXPECT_FALSE(read.succeeded);
  EXPECT_THAT(read.problem.Describe(), HasSubstr("declares more than 10000 attributes"));
}

TEST(RootElementLimits, AStartTagPastLibxml2sLimitIsRefusedWithTheLimit) {
  // One character more than ten million. 1 << 16 is the chunk size; the reader's limit stays at
  // its default of 1 << 20, which the value exceeds as well. The message must still name libxml2's
  // own limit, which is met while the tag is being parsed.
  const Read read = ReadRoot("<r a='" + std::string(10'000'001, 'x') + "'/>", 1 << 16);
  EXPECT_FALSE(read.succeeded);
  EXPECT_THAT(read.problem.Describe(), HasSubstr("10000000 bytes"));
}

// What libxml2 would print on standard error (the entity table's and the encoders' messages,
// which have no parser context) is routed to the reader, and the thread's handlers come back.
TEST(RootElementOutput, NothingReachesStandardError) {
  // Remembered so that the last check can tell whether the reads put the thread's handler back.
  const xmlStructuredErrorFunc before = xmlStructuredError;
  // Flushed first, so that text already waiting in the buffer goes to the real standard error and
  // not into the capture.
  std::fflush(stderr);
  const int saved = dup(2);
  std::FILE* capture = std::tmpfile();
  // Redirects the descriptor itself, which also catches output written to stderr without passing
  // through a libxml2 handler.
  dup2(fileno(capture), 2);
  for (const std::string& document :
       {std::string("<!DOCTYPE r [<!ENTITY lt 'x'><!ENTITY amp '&#38;'>]><r a='1'/>"),
        std::string("<?xml version='1.0' encoding='Shift_JIS'?><r a='\x82\xA0\xFF\xFF'/>"),
        std::string("<?xml version='1.0' encoding='no-such-encoding'?><r/>"),
        std::string("<r a='\xC3'/>"), std::string("<r xmlns:p='%%' p:a='1'/>")}) {
    // The result is ignored on purpose: some of these documents are read and some refused, and
    // only what they print matters here.
    ReadRoot(document, 7);
  }
  // Flushed again before the descriptor is restored; otherwise buffered text would go to the real
  // standard error and be missing from the capture.
  std::fflush(stderr);
  dup2(saved, 2);
  // dup2 has made descriptor 2 a copy of its own, so the saved one would only leak.
  close(saved);
  std::rewind(capture);
  std::string printed;
  // c is an int so that EOF stays distinct from a byte of value 0xFF.
  for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
    printed += static_cast<char>(c);
  std::fclose(capture);
  EXPECT_EQ(printed, "");
  EXPECT_EQ(xmlStructuredError, before);
}

// External entities and DTDs stay unread, whether named in the document or through parameter
// entities, so that a document cannot make the provider read a local file.
class ExternalEntities : public ::testing::Test {
 protected:
  // The DTD offers the text in two ways: leak points to the other file, while inner carries the
  // words itself. Reading the DTD alone would therefore be enough to show up in an attribute.
  ExternalEntities() {
    std::ofstream(secret_) << "TOP-SECRET";
    std::ofstream(dtd_) << "<!ENTITY leak SYSTEM \"" << Uri(secret_)
                        << "\"><!ENTITY inner \"TOP-SECRET\">";
  }
  ~ExternalEntities() override {
    std::filesystem::remove(secret_);
    std::filesystem::remove(dtd_);
  }
  static std::string Uri(const std::filesystem::path& path) { return "file://" + path.string(); }

  // Refusing the document and reading it without the entity are both accepted; the rule is only
  // that the file's text does not turn up in an attribute value.
  void ExpectNoSecret(const std::string& document) {
    const Read read = ReadRoot(document, 4096);
    for (const XmlAttribute& attribute : read.attributes)
      EXPECT_THAT(attribute.value, ::testing::Not(HasSubstr("TOP-SECRET")));
  }

  std::filesystem::path secret_ = std::filesystem::temp_directory_path() / "conduit-xml-secret";
  std::filesystem::path dtd_ = std::filesystem::temp_directory_path() / "conduit-xml-secret.dtd";
};

TEST_F(ExternalEntities, AreNotRead) {
  // A general entity that names the file directly.
  ExpectNoSecret("<!DOCTYPE r [<!ENTITY s SYSTEM \"" + Uri(secret_) + "\">]><r a='&s;'/>");
  // The DTD as the external subset, which would define inner if it were loaded.
  ExpectNoSecret("<!DOCTYPE r SYSTEM \"" + Uri(dtd_) + "\"><r a='&inner;'/>");
  // The same DTD pulled in through a parameter entity inside the internal subset.
  ExpectNoSecret("<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + Uri(dtd_) + "\"> %p;]><r a='&inner;'/>");
}

}  // namespace
