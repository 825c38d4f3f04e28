#include "TextKind.h"

#include "TextEncoding.h"

namespace samples {

bool LooksLikeText(std::string_view head) {
  const auto mark = FindByteOrderMark(head);
  if (mark && mark->encoding != Encoding::kUtf8) return true;
  return head.find('\0') == std::string_view::npos;
}

}  // namespace samples
