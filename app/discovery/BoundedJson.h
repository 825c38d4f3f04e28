#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How much a JSON text from outside may hold. nlohmann's parser keeps its own stack, but a
// document's copy, dump and comparison recurse once per level, so the nesting is bounded
// before any document is built; the counts and lengths bound what a walk over it costs.
struct JsonBounds {
  std::size_t bytes;        // of the whole text
  std::size_t depth;        // levels of arrays and objects, the outermost one included
  std::size_t arrayValues;  // in one array
  std::size_t objectKeys;   // in one object
  std::size_t stringBytes;  // of one string or key
};

// Parses `text` when it is JSON within `bounds` and no object repeats a key. Otherwise nothing,
// with the first fault in `error`, one line: where it is (`classes[2].interfaces`) and what it
// broke, bound included. A scan that builds nothing stops at the first fault; only a text that
// passed it is parsed into a document.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds,
                                               std::string& error);

// A JSON value as a message shows it: its JSON text, cut after `limit` bytes with "...", so
// that a message stays one short line whatever the input held.
std::string ShownJson(const nlohmann::json& value, std::size_t limit = 40);

}  // namespace app
