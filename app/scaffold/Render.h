#pragma once

#include <map>
#include <string>
#include <string_view>

namespace app {

// Placeholder names (NAME for {{NAME}}) to their text.
using Placeholders = std::map<std::string, std::string, std::less<>>;

// `text` with every placeholder {{KEY}} (KEY of upper-case letters and underscores) replaced by
// its value. A placeholder without a value is a fault of the templates: std::logic_error names
// it.
std::string Render(std::string_view text, const Placeholders& values);

}  // namespace app
