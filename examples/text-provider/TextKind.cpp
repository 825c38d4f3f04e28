/*
 * Tells text from binary by the first NUL byte, which only a UTF-16 or UTF-32 mark excuses; an
 * empty head passes as text.
 */
#include "TextKind.h"

#include "TextEncoding.h"

namespace samples {

std::string WhyNotText(std::string_view head) {
  const auto mark = FindByteOrderMark(head);
  if (mark && mark->encoding != Encoding::kUtf8) return {};
  const std::size_t nul = head.find('\0');
  if (nul == std::string_view::npos) return {};
  return "it looks binary: byte " + std::to_string(nul) +
         " is NUL, and no UTF-16 or UTF-32 byte-order mark starts it";
}

bool LooksLikeText(std::string_view head) { return WhyNotText(head).empty(); }

}  // namespace samples
