// The virtual tables that Clang lays out for the Itanium and for the Microsoft ABI, as its layout
// dump (-fdump-vtable-layouts of ClassLayouts.cpp) shows them, compared with VtableSlots.inc:
// every class, slot by slot, destructors included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "LayoutDump.h"

namespace {

using conduit::test::Entries;
using conduit::test::LayoutDump;

struct Row {
  const char* className;
  const char* name;
  const char* type;  // result, parameters and qualifiers, as VtableSlots.inc writes them
  bool destructor;
};

const Row kRows[] = {
#define CONDUIT_SLOT(Class, Name, Type) {#Class, #Name, #Type, false},
#define CONDUIT_DESTRUCTOR(Class) {#Class, "", "", true},
#include "VtableSlots.inc"
#undef CONDUIT_SLOT
#undef CONDUIT_DESTRUCTOR
};

enum class Abi { kItanium, kMicrosoft };

void PrintTo(Abi abi, std::ostream* out) {
  *out << (abi == Abi::kMicrosoft ? "Microsoft" : "Itanium");
}

// What the table gives `className` under `abi`, slot by slot.
Entries Expected(const std::string& className, Abi abi) {
  Entries entries;
  for (const Row& row : kRows) {
    if (row.className != className) continue;
    if (row.destructor) {
      if (abi == Abi::kMicrosoft) {
        entries.push_back("~scalar deleting");
      } else {
        entries.push_back("~complete");
        entries.push_back("~deleting");
      }
      continue;
    }
    const std::string type = row.type;
    const std::size_t open = type.find('(');
    entries.push_back(conduit::test::Entry(type.substr(0, open), row.name, type.substr(open)));
  }
  return entries;
}

std::vector<std::size_t> DifferingSlots(const Entries& expected, const Entries& actual) {
  std::vector<std::size_t> slots;
  for (std::size_t slot = 0; slot < std::max(expected.size(), actual.size()); ++slot) {
    if (slot >= expected.size() || slot >= actual.size() || expected[slot] != actual[slot]) {
      slots.push_back(slot);
    }
  }
  return slots;
}

// The slots at which `actual` differs from `expected`, one line each.
std::string Differences(const Entries& expected, const Entries& actual) {
  std::ostringstream out;
  for (std::size_t slot : DifferingSlots(expected, actual)) {
    out << "\n  slot " << slot << ": table " << (slot < expected.size() ? expected[slot] : "(none)")
        << ", laid out " << (slot < actual.size() ? actual[slot] : "(none)");
  }
  return out.str();
}

const char* PathOf(Abi abi) {
  return abi == Abi::kMicrosoft ? CONDUIT_MICROSOFT_LAYOUTS : CONDUIT_ITANIUM_LAYOUTS;
}

const LayoutDump& DumpOf(Abi abi) {
  static const std::map<Abi, LayoutDump> dumps = {
      {Abi::kItanium, conduit::test::ReadLayoutDump(PathOf(Abi::kItanium))},
      {Abi::kMicrosoft, conduit::test::ReadLayoutDump(PathOf(Abi::kMicrosoft))},
  };
  return dumps.at(abi);
}

std::vector<std::string> ClassNames() {
  std::vector<std::string> names;
  for (const Row& row : kRows) {
    if (names.empty() || names.back() != row.className) names.push_back(row.className);
  }
  return names;
}

class VtableLayout : public ::testing::TestWithParam<std::tuple<Abi, std::string>> {
 protected:
  Abi abi() const { return std::get<0>(GetParam()); }
  const std::string& className() const { return std::get<1>(GetParam()); }
};

TEST_P(VtableLayout, EverySlotHoldsWhatTheTableSays) {
  const LayoutDump& dump = DumpOf(abi());
  ASSERT_TRUE(dump.read) << "cannot read " << PathOf(abi());
  ASSERT_EQ(dump.tables.count(className()), 1u)
      << className() << ": one virtual table expected in " << PathOf(abi());
  const std::string differences =
      Differences(Expected(className(), abi()), dump.tables.find(className())->second);
  EXPECT_TRUE(differences.empty()) << className() << differences;
}

std::string CaseName(const ::testing::TestParamInfo<VtableLayout::ParamType>& info) {
  std::string name = std::get<0>(info.param) == Abi::kMicrosoft ? "Microsoft_" : "Itanium_";
  for (char c : std::get<1>(info.param)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Clang, VtableLayout,
                         ::testing::Combine(::testing::Values(Abi::kItanium, Abi::kMicrosoft),
                                            ::testing::ValuesIn(ClassNames())),
                         CaseName);

// The same headers laid out for the Microsoft ABI by a compiler that hides it (_MSC_VER not
// defined), so that every overload group is declared in the Itanium order: the check must see
// each group reversed, which is how the Microsoft ABI placed them before the headers knew it.
TEST(VtableLayoutCheck, SeesEveryOverloadGroupReversedWithoutTheMicrosoftOrder) {
  const LayoutDump dump = conduit::test::ReadLayoutDump(CONDUIT_MICROSOFT_LAYOUTS_IN_ITANIUM_ORDER);
  ASSERT_TRUE(dump.read) << "cannot read " << CONDUIT_MICROSOFT_LAYOUTS_IN_ITANIUM_ORDER;
  ASSERT_EQ(dump.tables.count("conduit::ConduitAttributes"), 1u);
  const Entries& actual = dump.tables.find("conduit::ConduitAttributes")->second;
  const Entries expected = Expected("conduit::ConduitAttributes", Abi::kMicrosoft);

  // GetType 9-11, GetValue 12-14 (the middle one of three stays), GetIndex 15-16, then the
  // pairs of HasAttribute, GetStringValue, GetBooleanValue and GetNumberValue.
  const std::vector<std::size_t> reversed = {9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  ASSERT_EQ(DifferingSlots(expected, actual), reversed) << Differences(expected, actual);
  EXPECT_EQ(actual[9], expected[11]);
  EXPECT_EQ(actual[11], expected[9]);
}

}  // namespace
