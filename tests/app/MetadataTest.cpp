// The metadata format: what a good document gives, the first fault of a bad one, and the Conduit
// module's own metadata as the build embedded it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "conduit/Ids.h"
#include "discovery/PlugInMetadata.h"
#include "host/application/EmbeddedMetadata.h"
#include "host/application/PlugInModule.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Puts `fields`, the inside of a JSON object without its braces, into a document that is otherwise
// valid, so a test's fault lies in the fields alone.
std::string OneClass(const std::string& fields) {
  return R"({"format": 1, "classes": [{)" + fields + "}]}";
}
// A complete and valid provider class. Cases that need a good class add their one fault to it,
// such as an unknown key or a second class with the same ID.
const std::string kProviderFields =
    R"("id": "0x7E100", "name": "p", "role": "provider", "interfaces": {"0x1AA02": "0x7E101", "0x121": "0x7E102"})";

TEST(PlugInMetadata, GivesEveryClassWithItsRoleAndBindingsInOrder) {
  std::string error;
  // IDs are given in each accepted form: as hex text in either case and as a plain number. 516354
  // is 0x7E102 and 516608 is 0x7E200, which the checks below expect.
  const auto metadata = ParsePlugInMetadata(
      R"({"format": 1, "classes": [
           {"id": "0x7E100", "name": "p", "role": "provider",
            "interfaces": {"0x1AA02": "0x7E101", "0x121": 516354}},
           {"id": 516608, "name": "list", "role": "none", "interfaces": {"0x1AA05": "0x7e201"}}]})",
      error);
  ASSERT_TRUE(metadata) << error;
  ASSERT_EQ(metadata->classes.size(), 2u);
  const ClassMetadata& provider = metadata->classes[0];
  EXPECT_EQ(provider.id, 0x7E100u);
  EXPECT_EQ(provider.role, Role::kProvider);
  EXPECT_EQ(provider.definition.name, "p");
  // The document names 0x1AA02 first, yet 0x121 comes out first: the texts agree up to "0x1", and
  // then '2' sorts before 'A'.
  ASSERT_EQ(provider.definition.interfaces.size(), 2u);
  // Bindings in the order of their keys' text, as JSON objects are read.
  EXPECT_EQ(provider.definition.interfaces[0].interface, 0x121u);
  EXPECT_EQ(provider.definition.interfaces[0].implementation, 0x7E102u);
  EXPECT_EQ(provider.definition.interfaces[1].interface, 0x1AA02u);
  EXPECT_EQ(provider.definition.interfaces[1].implementation, 0x7E101u);
  EXPECT_EQ(metadata->classes[1].id, 0x7E200u);
  EXPECT_EQ(metadata->classes[1].role, Role::kNone);
  EXPECT_EQ(metadata->classes[1].definition.interfaces[0].implementation, 0x7E201u);
}

struct BadMetadata {
  // Becomes the last part of the test's name, so it must be unique in its list and hold only
  // letters, digits and underscores.
  const char* name;
  std::string text;
  // A part of the expected message, not all of it, so a case can leave out wording that it does
  // not depend on.
  const char* fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadMetadata. A failure then shows the short name and not the object's bytes.
void PrintTo(const BadMetadata& bad, std::ostream* out) { *out << bad.name; }

class PlugInMetadataFault : public ::testing::TestWithParam<BadMetadata> {};

TEST_P(PlugInMetadataFault, IsNamedOnOneLine) {
  std::string error;
  EXPECT_FALSE(ParsePlugInMetadata(GetParam().text, error));
  EXPECT_THAT(error, HasSubstr(GetParam().fault));
  // A message of two lines would break output that is read line by line, as LeftOutLine does, and
  // would let text from a plug-in pass for a line of the host.
  EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
}

// Each text breaks one rule and keeps the ones checked before it, as the first fault found is the
// one reported. Until a class's ID and name are read the message gives its index, "classes[0]";
// after that it gives both, as in class 0x7E100 ("p"). 0x100000000 is 2^32, one more than 32 bits
// hold. In C1ControlInName, C2 9B is the control character U+009B, and the literal is split after
// it because a hex escape would otherwise take in the "2" that follows.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlugInMetadataFault,
    ::testing::Values(
        BadMetadata{"Empty", "", "not JSON: parse error at line 1, column 1"},
        BadMetadata{"NotJson", "format = 1", "not JSON: parse error"},
        BadMetadata{"NotAnObject", "[1]", "not a JSON object"},
        BadMetadata{"NoFormat", R"({"classes": []})", "it names no \"format\""},
        BadMetadata{"OtherFormat", R"({"format": 2, "classes": []})",
                    "format 2 is not the one this host reads (1)"},
        BadMetadata{"NoClasses", R"({"format": 1})", "it has no \"classes\" array"},
        BadMetadata{"UnknownTopKey", R"({"format": 1, "classes": [], "clases": []})",
                    "unknown key \"clases\""},
        BadMetadata{
            "RepeatedKey",
            OneClass(
                R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {"0x1AA05": "0x7E101", "0x1AA05": "0x7E102"})"),
            "the key \"0x1AA05\" is repeated"},
        BadMetadata{"ClassNotObject", R"({"format": 1, "classes": ["p"]})",
                    "classes[0]: a class is a JSON object"},
        BadMetadata{"MissingRole", OneClass(R"("id": "0x7E100", "name": "p", "interfaces": {})"),
                    "classes[0]: no \"role\""},
        BadMetadata{"UnknownClassKey", OneClass(kProviderFields + R"(, "priority": 3)"),
                    "classes[0]: unknown key \"priority\""},
        BadMetadata{
            "ZeroID",
            OneClass(
                R"("id": "0x0", "name": "p", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
            "classes[0].id: not an ID"},
        BadMetadata{
            "WideID",
            OneClass(
                R"("id": "0x100000000", "name": "p", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
            "classes[0].id: not an ID"},
        BadMetadata{
            "NegativeID",
            OneClass(
                R"("id": -5, "name": "p", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
            "classes[0].id: not an ID"},
        BadMetadata{
            "EmptyName",
            OneClass(
                R"("id": "0x7E100", "name": "", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
            "classes[0].name: a name is a non-empty string"},
        BadMetadata{
            "UnknownRole",
            OneClass(
                R"("id": "0x7E100", "name": "p", "role": "filter", "interfaces": {"0x1AA05": "0x7E101"})"),
            "class 0x7E100 (\"p\"): unknown role \"filter\""},
        BadMetadata{"NoBindings",
                    OneClass(R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {})"),
                    "class 0x7E100 (\"p\").interfaces: an object that binds at least one"},
        BadMetadata{
            "BadInterfaceID",
            OneClass(
                R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {"IConduit": "0x7E101"})"),
            "not an interface ID: \"IConduit\""},
        BadMetadata{
            "BadImplementationID",
            OneClass(
                R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {"0x1AA05": "0xZZ"})"),
            "class 0x7E100 (\"p\").interfaces[\"0x1AA05\"]: not an ID"},
        BadMetadata{
            "ProviderWithoutItsInterface",
            OneClass(
                R"("id": "0x7E100", "name": "p", "role": "provider", "interfaces": {"0x121": "0x7E102"})"),
            "a provider class must bind the interface 0x1AA02 (IConduitProvider)"},
        BadMetadata{
            "SupplierWithoutListing",
            OneClass(
                R"("id": "0x7E100", "name": "s", "role": "supplier", "interfaces": {"0x1C001": "0x7E101"})"),
            "a supplier class must bind the interface 0x121 (IHostServiceProvider)"},
        BadMetadata{
            "BrokerWithoutItsInterface",
            OneClass(
                R"("id": "0x7E100", "name": "b", "role": "broker", "interfaces": {"0x121": "0x7E102"})"),
            "a broker class must bind the interface 0x1AA01 (IConduit)"},
        BadMetadata{
            "ControlCharacterInName",
            OneClass(
                R"("id": "0x7E100", "name": "p\nconduit-host: left out x", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
            "classes[0].name: a name holds no control character: \"p\\nconduit-host"},
        BadMetadata{"C1ControlInName",
                    OneClass("\"id\": \"0x7E100\", \"name\": \"p\xC2\x9B"
                             "2J\", \"role\": \"none\", "
                             "\"interfaces\": {\"0x1AA05\": \"0x7E101\"}"),
                    "a name holds no control character"},
        // Text from the file is quoted as JSON, so that a line break in it cannot end the line.
        BadMetadata{"LineBreakInAnUnknownKey", R"({"format": 1, "classes": [], "x\ny": 1})",
                    "unknown key \"x\\ny\""},
        BadMetadata{"LongValueShownCut",
                    R"({"format": ")" + std::string(200, 'f') + R"(", "classes": []})",
                    "format \"fffffffffffffffffffffffffffffffffffffff... is not the one"},
        BadMetadata{
            "TwoClassesOneID",
            R"({"format": 1, "classes": [{)" + kProviderFields + "}, {" + kProviderFields + "}]}",
            "class 0x7E100 (\"p\") has the ID of class 0x7E100 (\"p\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Metadata past a bound is refused before any document is built, with where and which bound; at
// the bound it is read on (and here fails a later rule, which shows that the bound let it by).
struct Bounded {
  const char* name;
  std::string text;
  // For a case just at a bound this is the fault of a later rule, so each such text must carry a
  // second, known fault.
  const char* fault;
};

// The texts here run to a megabyte, so a failure prints the case's name in place of the whole
// value.
void PrintTo(const Bounded& bounded, std::ostream* out) { *out << bounded.name; }

class PlugInMetadataBound : public ::testing::TestWithParam<Bounded> {};

// The test sees only which message comes back: a text past a bound must be refused for the bound,
// although the same text often breaks a later rule as well.
TEST_P(PlugInMetadataBound, IsCheckedBeforeTheDocumentIsBuilt) {
  std::string error;
  EXPECT_FALSE(ParsePlugInMetadata(GetParam().text, error));
  EXPECT_THAT(error, HasSubstr(GetParam().fault));
}

// Wraps the number 1 in `levels` arrays: Nested(2) is [[1]].
std::string Nested(std::size_t levels) {
  return std::string(levels, '[') + "1" + std::string(levels, ']');
}

// `count` copies of `item`, joined by commas.
std::string Repeated(const std::string& item, std::size_t count) {
  std::string items;
  // The comma goes before each item but the first, so the list never ends in one, and a count of 0
  // gives empty text.
  for (std::size_t i = 0; i < count; ++i) items += (i ? "," : "") + item;
  return items;
}

// The keys are the numbers from 0 up, so none is repeated and the repeated-key rule stays out of
// the way. Keys(2) is "0":1,"1":1.
std::string Keys(std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) keys += (i ? ",\"" : "\"") + std::to_string(i) + "\":1";
  return keys;
}

// The outer object is level 1. With Nested(7) under "x" the innermost array is level 8 and passes;
// with Nested(8) it is level 9, and the message names that array, x followed by seven [0]. Under
// "classes" the array itself is level 2, so level 9 is again seven steps in. Arrays stop at 256
// values, objects at 64 keys, and keys and strings at 256 bytes. TextPastTheBound adds 1048576
// spaces to a document of 28 bytes, which makes the 1048604 in its message.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlugInMetadataBound,
    ::testing::Values(
        // The fault of the issue: nesting 100,000 deep ended the host on the walks of the document.
        Bounded{
            "DeepNesting", R"({"format": 1, "classes": [)" + Nested(100000) + "]}",
            "classes[0][0][0][0][0][0][0]: it nests deeper than 8 levels of arrays and objects"},
        Bounded{"DeepNestingInAValueThatIsShown",
                OneClass(R"("id": "0x7E100", "name": "p", "role": )" + Nested(100000) +
                         R"(, "interfaces": {"0x1AA05": "0x7E101"})"),
                "it nests deeper than 8 levels"},
        Bounded{"NestingAtTheBound", R"({"format": 1, "classes": [], "x": )" + Nested(7) + "}",
                "unknown key \"x\""},
        Bounded{"NestingPastTheBound", R"({"format": 1, "classes": [], "x": )" + Nested(8) + "}",
                "x[0][0][0][0][0][0][0]: it nests deeper than 8 levels"},
        Bounded{"ClassesAtTheBound", R"({"format": 1, "classes": [)" + Repeated("1", 256) + "]}",
                "classes[0]: a class is a JSON object"},
        Bounded{"ClassesPastTheBound", R"({"format": 1, "classes": [)" + Repeated("1", 257) + "]}",
                "classes: an array of more than 256 values"},
        Bounded{"InterfacesAtTheBound",
                OneClass(R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {)" +
                         Keys(64) + "}"),
                "not an interface ID: \"0\""},
        Bounded{"InterfacesPastTheBound",
                OneClass(R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {)" +
                         Keys(65) + "}"),
                "classes[0].interfaces: an object of more than 64 keys"},
        Bounded{"NameAtTheBound",
                OneClass(R"("id": "0x7E100", "name": ")" + std::string(256, 'n') +
                         R"(", "role": "filter", "interfaces": {"0x1AA05": "0x7E101"})"),
                "unknown role \"filter\""},
        Bounded{"NamePastTheBound",
                OneClass(R"("id": "0x7E100", "name": ")" + std::string(257, 'n') +
                         R"(", "role": "none", "interfaces": {"0x1AA05": "0x7E101"})"),
                "classes[0].name: a string of more than 256 bytes"},
        Bounded{"KeyPastTheBound",
                OneClass(R"("id": "0x7E100", "name": "p", "role": "none", "interfaces": {")" +
                         std::string(257, '1') + R"(": "0x7E101"})"),
                "classes[0].interfaces: a key of more than 256 bytes"},
        Bounded{"TextPastTheBound",
                R"({"format": 1, "classes": []})" + std::string(host::kMaxMetadataBytes, ' '),
                "it is 1048604 bytes, more than the 1048576 it may take"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlugInMetadata, OfTheConduitModuleDefinesItsClassesUnderThePublicIDs) {
#if defined(_WIN32)
  // The file name is joined straight on, so the directory has to come with its closing separator.
  const std::string module = host::ExecutableDirectory() + "conduit.dll";
#else
  const std::string module = host::ExecutableDirectory() + "conduit.so";
#endif
  std::string bytes, error;
  // Reads the metadata out of the module's file and passes it to the same parser as the texts
  // above, so what the build embedded has to keep the same rules. Both steps are fatal on failure,
  // since the rest needs their results.
  ASSERT_TRUE(host::ReadEmbeddedMetadata(module, bytes, error)) << error;
  const auto metadata = ParsePlugInMetadata(bytes, error);
  ASSERT_TRUE(metadata) << error;

  struct Expected {
    ClassID id;
    Role role;
    std::vector<host::InterfaceBinding> bindings;
  };
  // The order counts, because the loop below compares by position. Classes stand as the document
  // lists them, and bindings in the order of their keys' text, which puts IHostServiceProvider
  // (0x121) before IConduit (0x1AA01).
  const Expected expected[] = {
      {conduit::kConduitClass,
       Role::kBroker,
       {{kIID_IHostServiceProvider, conduit::kConduitServiceImplementation},
        {conduit::kIID_IConduit, conduit::kConduitImplementation}}},
      {conduit::kDataRegistryClass,
       Role::kNone,
       {{conduit::kIID_IDataRegistry, conduit::kDataRegistryImplementation}}},
      {conduit::kConduitOptionsClass,
       Role::kNone,
       {{conduit::kIID_IConduitOptions, conduit::kConduitOptionsImplementation}}},
      {conduit::kConduitAttributesClass,
       Role::kNone,
       {{conduit::kIID_IConduitAttributes, conduit::kConduitAttributesImplementation}}},
  };
  // Fatal, because the loop indexes the parsed classes by the length of the expected list.
  ASSERT_EQ(metadata->classes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ClassMetadata& type = metadata->classes[i];
    EXPECT_EQ(type.id, expected[i].id) << i;
    EXPECT_EQ(type.role, expected[i].role) << i;
    // Fatal for the same reason, one level down. The index printed with each check tells which
    // class differs.
    ASSERT_EQ(type.definition.interfaces.size(), expected[i].bindings.size()) << i;
    for (std::size_t b = 0; b < expected[i].bindings.size(); ++b) {
      EXPECT_EQ(type.definition.interfaces[b].interface, expected[i].bindings[b].interface) << i;
      EXPECT_EQ(type.definition.interfaces[b].implementation,
                expected[i].bindings[b].implementation)
          << i;
    }
  }
}

TEST(ParseID, ReadsHexAndDecimalWithin32BitsAndRefusesTheRest) {
  EXPECT_EQ(ParseID("0x1AA02"), 0x1AA02u);
  // The largest ID, with a capital X and digits in mixed case; the next line gives the same value
  // in decimal.
  EXPECT_EQ(ParseID("0XffffFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseID("4294967295"), 0xFFFFFFFFu);
  // 4294967296 is 2^32 and nine hex digits are more than 32 bits, so both are too wide. Zero is no
  // ID in either notation. The sign, the leading space and the trailing ".5" are what strtoul
  // would let through, so a parser built on it would need checks of its own to pass here.
  for (const char* bad :
       {"", "0x", "0", "0x0", "4294967296", "0x1G", "-1", " 0x1", "0x123456789", "1.5"}) {
    EXPECT_FALSE(ParseID(bad)) << bad;
  }
}

}  // namespace
}  // namespace app
