/*
 * Feeds XML documents to samples::RootElementReader in pieces and checks what it reports: the
 * attributes of the root element, or a problem with its place in the document. The tests all go
 * through ReadRoot, which drives one reader from first piece to Finish and hands back its state as
 * a Read. A table of documents runs at three piece sizes, so an answer that depends on where the
 * input is cut fails. Separate tests cover the limit on growth, how soon reading stops, and
 * external entities.
 */
#include "RootElementReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace samples {
// For GoogleTest's messages.
std::ostream& operator<<(std::ostream& out, const XmlAttribute& a) {
  // Kept in the namespace of XmlAttribute, because GoogleTest finds a printer by
  // argument-dependent lookup.
  return out << a.qName << "=\"" << a.value << "\" {" << a.uri << "}";
}
}  // namespace samples

namespace {

using samples::XmlAttribute;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The expected side of a comparison. GoogleMock puts the attribute that was read on the left of
// ==, and C++20 then finds this operator with its operands swapped.
struct Attr {
  std::string qName, value, uri;
  bool operator==(const XmlAttribute& a) const {
    return a.qName == qName && a.value == value && a.uri == uri;
  }
};

struct Read {
  bool succeeded;
  std::vector<XmlAttribute> attributes;
  samples::XmlProblem problem;
  std::size_t fed;  // bytes the reader took before it wanted no more
};

// The chunk must be above zero, or substr would yield empty pieces and the loop would not advance.
// The last piece may be shorter than the rest. An empty document feeds nothing and goes straight
// to Finish.
Read ReadRoot(const std::string& document, std::size_t chunk, std::size_t limit = 1 << 20) {
  samples::RootElementReader reader(limit);
  std::size_t fed = 0;
  while (fed < document.size()) {
    const std::string part = document.substr(fed, chunk);
    // Counted before Feed answers, so the piece at which the reader stops is included in the
    // total.
    fed += part.size();
    if (!reader.Feed(part)) break;
  }
  // Also reached after Feed has returned false, so both ways out of the loop end the same way.
  reader.Finish();
  return {reader.Succeeded(), reader.Attributes(), reader.Problem(), fed};
}

struct RootCase {
  const char* name;
  std::string document;
  std::vector<Attr> attributes;
  const char* problem = "";  // a part of it; empty when the document is read
};

class RootElement : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootElement, GivesTheRootsAttributesOrTheFirstProblem) {
  const RootCase& c = GetParam();
  // Size plus one gives the whole document in a single piece. One byte at a time splits each
  // multi-byte character, UTF-16 unit and byte order mark; seven, being odd, also cuts between the
  // two bytes of a UTF-16 unit.
  for (const std::size_t chunk : {c.document.size() + 1, std::size_t{1}, std::size_t{7}}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    const Read read = ReadRoot(c.document, chunk);
    // An empty problem text chooses the branch for success. A failing case compares just a part of
    // the message and leaves the attributes unchecked.
    if (*c.problem == '\0') {
      EXPECT_TRUE(read.succeeded) << read.problem.Describe();
      EXPECT_THAT(read.attributes, ElementsAreArray(c.attributes));
    } else {
      EXPECT_FALSE(read.succeeded);
      EXPECT_THAT(read.problem.Describe(), HasSubstr(c.problem));
    }
  }
}

// A prolog to which a case appends its root element. Using nested takes two steps: its replacement
// text is "&co;, © 2024", and &co; then gives "Acme & Sons". The &amp; inside co stays as written
// in the declaration and is resolved on use.
const std::string kEntities =
    "<!DOCTYPE r [\n"
    "  <!ENTITY co \"Acme &amp; Sons\">\n"
    "  <!ENTITY tabbed \"a&#9;b\">\n"
    "  <!ENTITY nested \"&co;, &#169; 2024\">\n"
    "  <!ENTITY ns \"urn:example\">\n"
    "]>\n";

// Expected attributes are in document order and in UTF-8, without the namespace declarations. The
// UTF-16 documents give their length, 22 bytes for the mark and ten units, because a plain literal
// would end at its first zero byte. In EntityWithLessThan the character reference leaves a bare
// less-than sign in the replacement text, which XML forbids in an attribute value.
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
        RootCase{"PrologFirst",
                 "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- c -->\n<?pi x?>\n<!DOCTYPE r>\n<r a='1'>",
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
        RootCase{"ContentIsNeverRead", "<r a='1'>&undefined; <unclosed></wrong>", {{"a", "1", ""}}},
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

// Nine levels on top of lol, each naming the one below ten times, so &lol9; stands for 10^9 copies
// of "lol", or 3,000,000,000 characters.
std::string BillionLaughs() {
  std::string document = "<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  std::string previous = "lol";
  for (int i = 1; i < 10; ++i) {
    std::string value;
    for (int j = 0; j < 10; ++j) value += "&" + previous + ";";
    // Renamed after the value is built: the value refers to the level below, the declaration that
    // follows introduces the new one.
    previous = "lol" + std::to_string(i);
    document += "<!ENTITY " + previous + " \"" + value + "\">\n";
  }
  return document + "]>\n<lolz a=\"&lol9;\">&lol9;</lolz>\n";
}

TEST(RootElementLimits, BillionLaughsIsRefused) {
  const Read read = ReadRoot(BillionLaughs(), 4096);
  EXPECT_FALSE(read.succeeded);
  // The DOCTYPE line, lol and nine levels make 11 lines and the closing bracket the 12th, so the
  // problem is placed at the root's start tag, where the entity is used, not where it is declared.
  EXPECT_THAT(read.problem.Describe(), HasSubstr("line 13"));
}

// Entities that libxml2 lets expand, but past what the attributes may come to.
TEST(RootElementLimits, GrowthPastTheLimitIsRefused) {
  const std::string document =
      "<!DOCTYPE r [<!ENTITY x '" + std::string(200, 'x') + "'>]><r a='&x;&x;&x;' b='&x;'/>";
  // Four references of 200 characters and the one-letter names a and b come to 802, which is
  // exactly the limit and still accepted. One less is refused.
  const Read within = ReadRoot(document, 4096, 4 * 200 + 2);
  EXPECT_TRUE(within.succeeded) << within.problem.Describe();
  const Read past = ReadRoot(document, 4096, 4 * 200 + 1);
  EXPECT_FALSE(past.succeeded);
  EXPECT_THAT(past.problem.Describe(), HasSubstr("attributes grow past 801 characters"));
}

TEST(RootElementLimits, StopsReadingAtTheRootsStartTag) {
  const std::string document = "<r a='1'>" + std::string(1 << 20, 'x') + "</r>";
  const Read read = ReadRoot(document, 4096);
  EXPECT_TRUE(read.succeeded);
  // The start tag lies within the first piece, so one piece of 4096 bytes is enough out of more
  // than a megabyte.
  EXPECT_LE(read.fed, 4096u);
}

// External entities and DTDs stay unread, whether named in the document or through parameter
// entities, so that a document cannot make the provider read a local file.
class ExternalEntities : public ::testing::Test {
 protected:
  // Both streams are temporaries, closed at the end of their statements, so the files are complete
  // before a test runs. The DTD holds the text in inner as well as a reference to the secret file,
  // so reading the DTD alone would already show.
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

  // Success is not asked for: a refused document and one whose entity came out empty both pass.
  void ExpectNoSecret(const std::string& document) {
    const Read read = ReadRoot(document, 4096);
    for (const XmlAttribute& attribute : read.attributes)
      EXPECT_THAT(attribute.value, ::testing::Not(HasSubstr("TOP-SECRET")));
  }

  std::filesystem::path secret_ = std::filesystem::temp_directory_path() / "conduit-xml-secret";
  std::filesystem::path dtd_ = std::filesystem::temp_directory_path() / "conduit-xml-secret.dtd";
};

// Three ways in: an external general entity, an external DTD subset, and a parameter entity that
// pulls the DTD into the internal subset. In the last two, inner is declared nowhere but in the
// DTD file.
TEST_F(ExternalEntities, AreNotRead) {
  ExpectNoSecret("<!DOCTYPE r [<!ENTITY s SYSTEM \"" + Uri(secret_) + "\">]><r a='&s;'/>");
  ExpectNoSecret("<!DOCTYPE r SYSTEM \"" + Uri(dtd_) + "\"><r a='&inner;'/>");
  ExpectNoSecret("<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + Uri(dtd_) + "\"> %p;]><r a='&inner;'/>");
}

}  // namespace
