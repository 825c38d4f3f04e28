/*
 * Expands the references in attribute text by recursion, charging each piece of output to one
 * budget. AppendResolved copies plain runs and hands references to AppendCharacter or Expand, and
 * Expand returns to AppendResolved with the entity's content. A false result unwinds the whole
 * chain, with the reason kept in problem_. The budget left_ is never refilled, so Resolve and
 * Count calls on one object share it.
 */
#include "AttributeText.h"

#include <libxml/entities.h>

#include <charconv>

#include "TextEncoding.h"

namespace samples {
namespace {

// libxml2 refuses deeper nesting long before this; it guards the recursion all the same.
constexpr int kMostNesting = 40;

std::string_view Text(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

}  // namespace

std::optional<std::string> AttributeText::Resolve(std::string_view raw, std::string& problem) {
  std::string out;
  // Fail keeps the first reason it is given, so one left from an earlier call would hide the new
  // one.
  problem_.clear();
  if (!AppendResolved(raw, 0, false, out)) {
    problem = problem_;
    return std::nullopt;
  }
  return out;
}

bool AttributeText::Count(std::string_view text, std::string& problem) {
  if (Take(text)) return true;
  problem = PastTheLimit();
  return false;
}

std::string AttributeText::PastTheLimit() const {
  return "the root element's attributes grow past " + std::to_string(limit_) + " characters";
}

// Comparing before subtracting keeps the unsigned left_ from wrapping; a refused text costs
// nothing.
bool AttributeText::Take(std::string_view text) noexcept {
  const std::size_t units = Utf16Length(text);
  if (units > left_) return false;
  left_ -= units;
  return true;
}

// The budget is charged before out grows, so output past the limit is never stored.
bool AttributeText::Append(std::string_view piece, std::string& out) {
  if (!Take(piece)) return Fail(PastTheLimit());
  out.append(piece);
  return true;
}

bool AttributeText::AppendCharacter(std::string_view reference, std::string& out) {
  const bool hex = reference.starts_with("#x");
  const std::string_view digits = reference.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // from_chars stops at the first character that is no digit, so end must be checked: "#12z" would
  // otherwise pass as 12. Zero, surrogates and values above 0x10FFFF are refused too.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return Fail("an attribute holds the reference &" + std::string(reference) +
                "; to no character");
  }
  std::string character;
  AppendUtf8(value, character);
  return Append(character, out);
}

bool AttributeText::Expand(std::string_view name, int depth, std::string& out) {
  // The view may point into the middle of a text, while libxml2 needs a terminating zero.
  const std::string key(name);
  const auto* xmlName = reinterpret_cast<const xmlChar*>(key.c_str());
  // Predefined content is appended as it is: in AppendResolved, the "&" of amp would start a new
  // reference.
  if (const xmlEntity* predefined = xmlGetPredefinedEntity(xmlName)) {
    return Append(Text(predefined->content), out);
  }
  // An entity that refers to itself ends here, at depth 41.
  if (depth > kMostNesting) return Fail("entity references nest too deep");
  // The document is not changed: libxml2's lookup just takes no const.
  const xmlEntity* entity = xmlGetDocEntity(const_cast<xmlDoc*>(document_), xmlName);
  if (!entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY) {
    return Fail("an attribute refers to &" + key + ";, which is no internal entity");
  }
  return AppendResolved(Text(entity->content), depth, true, out);
}

bool AttributeText::AppendResolved(std::string_view text, int depth, bool replacement,
                                   std::string& out) {
  // libxml2 has made white space a space in the value itself, but not in replacement text.
  const char* const specials = replacement ? "&\t\n\r" : "&";
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t special = text.find_first_of(specials, at);
    // With no special left, the count is huge and substr cuts it to the rest of the text.
    if (!Append(text.substr(at, special - at), out)) return false;
    if (special == std::string_view::npos) return true;
    at = special + 1;
    if (text[special] != '&') {
      if (!Append(" ", out)) return false;
      continue;
    }
    const std::size_t end = text.find(';', special);
    if (end == std::string_view::npos) return Fail("an attribute holds an unterminated reference");
    const std::string_view reference = text.substr(special + 1, end - special - 1);
    // A character reference bypasses the white space rule above: "&#10;" in replacement text stays
    // a newline, where a literal one becomes a space.
    const bool resolved = reference.starts_with('#') ? AppendCharacter(reference, out)
                                                     : Expand(reference, depth + 1, out);
    if (!resolved) return false;
    at = end + 1;
  }
  return true;
}

std::string CollapseSpaces(std::string_view value) {
  std::string collapsed;
  collapsed.reserve(value.size());
  bool spaceDue = false;
  for (const char c : value) {
    // A space is only noted, and written once another character follows: "  a  b " gives "a b".
    // Tabs and newlines are kept as they are.
    if (c == ' ') {
      spaceDue = !collapsed.empty();
      continue;
    }
    if (spaceDue) collapsed += ' ';
    spaceDue = false;
    collapsed += c;
  }
  return collapsed;
}

// The constant false lets callers fail and return in one statement.
bool AttributeText::Fail(std::string reason) {
  if (problem_.empty()) problem_ = std::move(reason);
  return false;
}

}  // namespace samples
