/*
 * Turns option maps and errors into report text and finds the provider that took a source.
 */
#include "Routing.h"

namespace app {

Options ToOptions(const OptionMap& options) {
  Options shown;
  for (const auto& [name, value] : options) shown.emplace_back(name.ToUTF8(), value.ToUTF8());
  return shown;
}

std::string Describe(const Options& options) {
  std::string text = "{";
  for (const auto& [name, value] : options) {
    // The text starts as "{", so a size above 1 means that an option is already there and needs a
    // comma.
    if (text.size() > 1) text += ", ";
    text += name + "=\"" + value + "\"";
  }
  return text + "}";
}

std::string Describe(const GlobalError& error) {
  return error.message.empty() ? "error code " + std::to_string(error.code) : error.message;
}

const Routing::Asked* Routing::Taker() const {
  return !asked.empty() && asked.back().took ? &asked.back() : nullptr;
}

}  // namespace app
