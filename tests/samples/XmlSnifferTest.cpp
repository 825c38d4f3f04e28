/*
 * Tests the guess, from the head of a file alone, whether it is XML: a prolog and a root start
 * tag, possibly cut short, in UTF-8 or UTF-16.
 */
#include "XmlSniffer.h"

#include <gtest/gtest.h>

#include "AsciiAsUtf16.h"

namespace {

struct SniffCase {
  const char* name;
  std::string head;
  bool xml;
};

class XmlSniffing : public ::testing::TestWithParam<SniffCase> {};

TEST_P(XmlSniffing, TakesAPrologThenARootStartTag) {
  EXPECT_EQ(samples::LooksLikeXml(GetParam().head), GetParam().xml);
}

// A head that ends inside a comment, a start tag or the prolog is still XML, since the rest may
// follow. In DoctypeWithSubset the ]> in the quoted entity value and in the comment must not end
// the subset, or what follows would stand as text before the root. Not everything accepted is
// well-formed: width=100 without quotes passes, while selected without = is refused.
INSTANTIATE_TEST_SUITE_P(
    Heads, XmlSniffing,
    ::testing::Values(
        SniffCase{"Declaration", "<?xml version='1.0'?><r/>", true},
        SniffCase{"ElementAfterWhiteSpace", " \r\n\t<root a='1'>", true},
        SniffCase{"Utf8Mark", "\xEF\xBB\xBF<r/>", true},
        SniffCase{"Utf16LEMark", "\xFF\xFE" + Utf16LE("<svg width='1'/>"), true},
        SniffCase{"Utf16BEMark", "\xFE\xFF" + Utf16BE("<!-- c --><svg/>"), true},
        SniffCase{"Utf16WithoutMark", Utf16LE("<?xml version='1.0'?><r/>"), true},
        SniffCase{"LeadingComment", "<!--\n License.\n-->\n<svg xmlns='urn:x'>", true},
        SniffCase{"Doctype", "<!DOCTYPE html>\n<html lang=\"en\">", true},
        SniffCase{"DoctypeWithSubset",
                  "<!DOCTYPE r [\n<!ENTITY e '>]'>\n<!-- ]> -->\n]>\n<r a='&e;'/>", true},
        SniffCase{"ProcessingInstruction", "<?xml-stylesheet href='a.xsl'?>\n<r/>", true},
        SniffCase{"UnquotedValueIsXmlGoneWrong", "<svg width=100>", true},
        SniffCase{"HeadEndsInAComment", "<!-- a comment longer than the head", true},
        SniffCase{"HeadEndsInTheStartTag", "<r a='1' b=", true},
        SniffCase{"PrologWithoutRoot", "<?xml version='1.0'?>\n", true},
        SniffCase{"Empty", "", false}, SniffCase{"WhiteSpace", "  \n", false},
        SniffCase{"Prose", "Remember the milk.\n", false},
        SniffCase{"ProseInAngleBrackets", "<not markup, just a note>", false},
        SniffCase{"AttributeWithoutValue", "<a href=\"x\" selected>", false},
        SniffCase{"SpaceAfterTheBracket", "< r>", false}, SniffCase{"DigitFirst", "<1a>", false},
        SniffCase{"Json", "{\"a\": 1}", false},
        SniffCase{"TextBeforeTheRoot", "<!-- c -->text<r/>", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
