/*
 * Copies the text in one left-to-right pass and swaps in values as it goes; inserted values are
 * not searched again, so a value that contains {{NAME}} keeps it as written.
 */
#include "scaffold/Render.h"

#include <stdexcept>

namespace app {
namespace {

bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
  }
  return true;
}

}  // namespace

std::string Render(std::string_view text, const Placeholders& values) {
  std::string rendered;
  std::size_t done = 0;
  for (std::size_t open = text.find("{{"); open != std::string_view::npos;
       open = text.find("{{", open + 1)) {
    const std::size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos) break;
    const std::string_view key = text.substr(open + 2, close - open - 2);
    // C++ such as `{{"a", "b"}}` is text, not a placeholder.
    if (!IsKey(key)) continue;
    const auto value = values.find(key);
    if (value == values.end())
      throw std::logic_error("the template names {{" + std::string(key) + "}}, which has no value");
    rendered.append(text.substr(done, open - done)).append(value->second);
    done = close + 2;
    // The loop's own step adds one more. In "{{A}}x" `close` is 3, so `done` becomes 5 and the
    // next search starts at 5 too.
    open = close + 1;
  }
  return rendered.append(text.substr(done));
}

}  // namespace app
