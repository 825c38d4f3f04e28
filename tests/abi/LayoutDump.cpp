// Reads Clang's dump of the virtual tables. A table begins with a line that names its class,
// "VFTable for 'IHostUnknown' in 'IConduit' (7 entries)." (Microsoft) or "Vtable for 'IConduit'
// (8 entries)." (Itanium), and holds a row "  12 | <entry>" for each slot, notes between them.
#include "LayoutDump.h"

#include <cctype>
#include <cstddef>
#include <fstream>
#include <utility>

namespace conduit::test {
namespace {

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

}  // namespace

LayoutDump ReadLayoutDump(const std::string& path) {
  LayoutDump dump;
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
    if (!table || bar == std::string::npos || line.find_first_not_of(" 0123456789") != bar + 1) {
      continue;
    }
    std::string entry = EntryOfRow(line.substr(bar + 3));
    if (!entry.empty()) table->push_back(std::move(entry));
  }
  return dump;
}

std::string Entry(const std::string& result, const std::string& name,
                  const std::string& parametersAndQualifiers) {
  return Canonical(result) + " " + name + Canonical(parametersAndQualifiers);
}

}  // namespace conduit::test
