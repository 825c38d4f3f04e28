// The virtual tables that Clang lays out for the Itanium and for the Microsoft ABI, as its layout
// dump (-fdump-vtable-layouts of ClassLayouts.cpp) shows them, compared with VtableSlots.inc:
// every class, slot by slot, destructors included.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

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

// One slot's entry, spelled alike from the table and from the dump: white space only between
// two words, "bool16 GetValue(const WideString&,WideString&)const"; a destructor as its kind,
// "~complete", "~deleting" or "~scalar deleting".
using Entries = std::vector<std::string>;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Canonical(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = true;
      continue;
    }
    if (space && !out.empty() && IsWordCharacter(out.back()) && IsWordCharacter(c)) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string Entry(const std::string& result, const std::string& name,
                  const std::string& parameters) {
  return Canonical(result) + " " + name + Canonical(parameters);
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
    entries.push_back(Entry(type.substr(0, open), row.name, type.substr(open)));
  }
  return entries;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One row of a dumped table, "IHostUnknown *conduit::CHostUnknown<IConduit>::QueryInterface(
// InterfaceID) const [Interface = IConduit]", as an entry; empty for the rows that hold no
// operation (the offset to the top, the type information).
std::string EntryOfRow(std::string text) {
  if (StartsWith(text, "offset_to_top") || StartsWith(text, "vcall_offset") ||
      StartsWith(text, "vbase_offset") || EndsWith(text, " RTTI")) {
    return "";
  }
  // Notes at the end: a destructor's kind, [pure], template arguments.
  std::vector<std::string> notes;
  while (EndsWith(text, "]")) {
    const std::size_t open = text.rfind(" [");
    if (open == std::string::npos) break;
    notes.push_back(text.substr(open + 2, text.size() - open - 3));
    text.erase(open);
  }
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return "?" + text;
  std::size_t open = close;
  for (int depth = 0; open-- > 0;) {
    if (text[open] == ')') ++depth;
    if (text[open] == '(' && depth-- == 0) break;
  }
  if (open == std::string::npos) return "?" + text;

  // The qualified name runs back from the parameters to the first space, * or & outside <>.
  std::size_t start = open;
  for (int depth = 0; start > 0; --start) {
    const char c = text[start - 1];
    if (c == '>') ++depth;
    if (c == '<') --depth;
    if (depth == 0 && (c == ' ' || c == '*' || c == '&')) break;
  }
  const std::string qualified = text.substr(start, open - start);
  const std::string name = qualified.substr(qualified.rfind("::") + 2);
  if (StartsWith(name, "~")) {
    for (const std::string& note : notes) {
      if (note == "complete" || note == "deleting" || note == "scalar deleting") return "~" + note;
    }
    return "~?";
  }
  return Entry(text.substr(0, start), name, text.substr(open));
}

// A dump's virtual tables by the name of the class they belong to; a class with more than one
// table is listed once for each.
struct Dump {
  bool read = false;
  std::multimap<std::string, Entries> tables;
};

Dump ReadDump(const std::string& path) {
  Dump dump;
  std::ifstream in(path);
  dump.read = static_cast<bool>(in);
  Entries* table = nullptr;
  for (std::string line; std::getline(in, line);) {
    // "VFTable for 'IHostUnknown' in 'IConduit' (7 entries)." (Microsoft) or
    // "Vtable for 'IConduit' (8 entries)." (Itanium): the table of the last class named.
    if (StartsWith(line, "VFTable for '") || StartsWith(line, "Vtable for '")) {
      const std::size_t end = line.rfind('\'');
      const std::size_t begin = line.rfind('\'', end - 1) + 1;
      table = &dump.tables.emplace(line.substr(begin, end - begin), Entries{})->second;
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) {
      table = nullptr;
      continue;
    }
    // Rows are "  12 | text"; the lines between them (vtable addresses, adjustments) are notes.
    const std::size_t bar = line.find(" | ");
    if (!table || bar == std::string::npos ||
        line.find_first_not_of(" 0123456789") != bar + 1) {
      continue;
    }
    std::string entry = EntryOfRow(line.substr(bar + 3));
    if (!entry.empty()) table->push_back(std::move(entry));
  }
  return dump;
}

// The slots at which `actual` differs from `expected`, one line each.
std::string Differences(const Entries& expected, const Entries& actual) {
  std::ostringstream out;
  for (std::size_t slot = 0; slot < std::max(expected.size(), actual.size()); ++slot) {
    const std::string want = slot < expected.size() ? expected[slot] : "(none)";
    const std::string have = slot < actual.size() ? actual[slot] : "(none)";
    if (want != have) out << "\n  slot " << slot << ": table " << want << ", laid out " << have;
  }
  return out.str();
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

const char* PathOf(Abi abi) {
  return abi == Abi::kMicrosoft ? CONDUIT_MICROSOFT_LAYOUTS : CONDUIT_ITANIUM_LAYOUTS;
}

const Dump& DumpOf(Abi abi) {
  static const std::map<Abi, Dump> dumps = {
      {Abi::kItanium, ReadDump(PathOf(Abi::kItanium))},
      {Abi::kMicrosoft, ReadDump(PathOf(Abi::kMicrosoft))},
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
  const Dump& dump = DumpOf(abi());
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
    if (IsWordCharacter(c)) name += c;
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
  const Dump dump = ReadDump(CONDUIT_MICROSOFT_LAYOUTS_IN_ITANIUM_ORDER);
  ASSERT_TRUE(dump.read) << "cannot read " << CONDUIT_MICROSOFT_LAYOUTS_IN_ITANIUM_ORDER;
  ASSERT_EQ(dump.tables.count("conduit::ConduitAttributes"), 1u);
  const Entries& actual = dump.tables.find("conduit::ConduitAttributes")->second;
  const Entries expected = Expected("conduit::ConduitAttributes", Abi::kMicrosoft);

  // GetType 9-11, GetValue 12-14 (the middle one of three stays), GetIndex 15-16, then the
  // pairs of HasAttribute, GetStringValue, GetBooleanValue and GetNumberValue.
  const std::vector<std::size_t> reversed = {9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  EXPECT_EQ(DifferingSlots(expected, actual), reversed) << Differences(expected, actual);
  EXPECT_EQ(actual[9], expected[11]);
  EXPECT_EQ(actual[11], expected[9]);
}

}  // namespace
