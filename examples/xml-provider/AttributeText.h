#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

// The text of the root element's attribute values and namespace names, from what libxml2 hands
// over when it substitutes no entities: in a value it has decoded character references and the
// predefined entities, writes a literal "&" as "&#38;", and leaves every other entity reference
// as "&name;". Each such reference is expanded here from the internal entity's replacement text,
// as XML reads it in an attribute value (white space becomes a space, references nest), so the
// value reads as the document means it.
//
// Everything resolved counts against one limit, in UTF-16 code units: a document cannot make the
// attributes grow beyond it, however its entities nest.
class AttributeText {
 public:
  AttributeText(const xmlDoc* document, std::size_t limit) noexcept
      : document_(document), limit_(limit), left_(limit) {}

  // The resolved text; nothing, with the reason in `problem`, when a reference names no
  // internal entity or the limit would be passed.
  std::optional<std::string> Resolve(std::string_view raw, std::string& problem);
  // Counts a text that needs no resolving, such as a name; false, with the reason in `problem`,
  // when it passes the limit.
  bool Count(std::string_view text, std::string& problem);

 private:
  bool Take(std::string_view text) noexcept;
  bool Append(std::string_view piece, std::string& out);
  bool AppendCharacter(std::string_view reference, std::string& out);
  bool Expand(std::string_view name, int depth, std::string& out);
  bool AppendResolved(std::string_view text, int depth, bool replacement, std::string& out);
  bool Fail(std::string reason);
  std::string PastTheLimit() const;

  const xmlDoc* document_;
  std::size_t limit_;
  std::size_t left_;
  std::string problem_;
};

// A value of a tokenised type (ID, IDREFS, NMTOKENS, an enumeration, ...) as XML reads it once
// its references are expanded: without leading and trailing spaces, and with every run of
// spaces made one.
std::string CollapseSpaces(std::string_view value);

}  // namespace samples
