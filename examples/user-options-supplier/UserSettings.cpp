/*
 * Builds the user's option map from two sources: a JSON settings file first, then the lines of an
 * environment variable, whose values win. LoadUserSettings drives it: it asks SettingsFilePath
 * where to look, passes the text to ReadSettingsFile, and lays CONDUIT_OPTIONS over the result.
 * Problems travel as returned strings, where empty means success. Both parsing functions work on a
 * map of their own and touch the caller's settings only at the end, so a failed call changes
 * nothing.
 */
#include "UserSettings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace samples {
namespace {

namespace fs = std::filesystem;

// u8string() gives char8_t text, a type apart from std::string in C++20, so the bytes are copied
// over one by one.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// An environment variable in UTF-8; nothing when it is not set.
std::optional<std::string> Environment(const char* name) {
#if defined(_WIN32)
  // Widening char by char holds for ASCII names only, which the names asked for here are.
  const std::wstring wide(name, name + std::strlen(name));
  const wchar_t* value = _wgetenv(wide.c_str());
  if (!value) return std::nullopt;
  return Utf8(fs::path(value));
#else
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
#endif
}

// The detour through char8_t makes the path read the bytes as UTF-8; from a plain std::string,
// Windows would use its narrow code page.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// An empty file gives an empty string, not nullopt, so it goes on to the JSON parser and is
// reported there.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(PathOf(path), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return std::move(text).str();
}

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string WithoutTag(const std::string& message) {
  const auto end = message.find("] ");
  return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace

std::string SettingsFilePath() {
  if (const auto named = Environment("CONDUIT_OPTIONS_FILE")) return *named;
#if defined(_WIN32)
  const auto base = Environment("APPDATA");
  if (!base || base->empty()) return {};
  return Utf8(PathOf(*base) / "conduit" / "options.json");
#else
  // The XDG rules: a relative XDG_CONFIG_HOME is ignored.
  if (const auto config = Environment("XDG_CONFIG_HOME"); config && PathOf(*config).is_absolute())
    return Utf8(PathOf(*config) / "conduit" / "options.json");
  const auto home = Environment("HOME");
  if (!home || home->empty()) return {};
  return Utf8(PathOf(*home) / ".config" / "conduit" / "options.json");
#endif
}

std::string ReadSettingsFile(std::string_view json, const std::string& file,
                             UserSettings& settings) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& error) {
    return file + ": not JSON: " + WithoutTag(error.what());
  }
  if (!document.is_object()) {
    return file + ": expected an object of providers, as in {\"csv\": {\"delimiter\": \";\"}}";
  }
  UserSettings read;
  for (const auto& [provider, options] : document.items()) {
    if (!options.is_object()) return file + ": " + provider + ": expected an object of options";
    for (const auto& [name, value] : options.items()) {
      std::string text;
      if (value.is_string()) {
        text = value.get<std::string>();
      } else if (value.is_number() || value.is_boolean()) {
        // dump() writes the parsed value, not the file's spelling: true gives "true", but 1.50
        // gives "1.5".
        text = value.dump();
      } else {
        return file + ": " + provider + "." + name + ": expected a string, a number, true or false";
      }
      // The provider's entry arises with its first value, so "csv": {} adds no empty provider.
      read[provider][name] = std::move(text);
    }
  }
  for (auto& [provider, options] : read) {
    for (auto& [name, value] : options) settings[provider][name] = std::move(value);
  }
  return {};
}

std::string LayCommandLineOver(std::string_view lines, UserSettings& settings) {
  UserSettings laid = settings;
  int number = 0;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end);
    // Without a newline, end is npos: the line above took all that was left, and the emptied view
    // ends the loop.
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t dot = line.find('.');
    const std::size_t equals = line.find('=');
    // The last test refuses an empty option name and a "=" ahead of the dot: "csv.=x" has dot 3
    // and equals 4, "a=b.c" has dot 3 and equals 1. "csv.delimiter=" passes and sets an empty
    // value.
    if (dot == 0 || dot == std::string_view::npos || equals == std::string_view::npos ||
        equals <= dot + 1) {
      return "CONDUIT_OPTIONS line " + std::to_string(number) + " is \"" + std::string(line) +
             "\": expected provider.name=value";
    }
    // A later line for the same option replaces the earlier one, and further "=" signs belong to
    // the value.
    laid[std::string(line.substr(0, dot))][std::string(line.substr(dot + 1, equals - dot - 1))] =
        std::string(line.substr(equals + 1));
  }
  settings = std::move(laid);
  return {};
}

UserSettings LoadUserSettings(std::string& problem) {
  UserSettings settings;
  problem.clear();
  if (const std::string path = SettingsFilePath(); !path.empty()) {
    const bool named = Environment("CONDUIT_OPTIONS_FILE").has_value();
    std::error_code ignored;
    // The error_code overload keeps exists() from throwing; a path whose state cannot be told
    // counts as absent.
    if (const auto text = ReadFile(path)) {
      problem = ReadSettingsFile(*text, path, settings);
    } else if (named || fs::exists(PathOf(path), ignored)) {
      problem = path + ": cannot be read";
    }
    if (!problem.empty()) return {};
  }
  if (const auto lines = Environment("CONDUIT_OPTIONS")) {
    problem = LayCommandLineOver(*lines, settings);
    if (!problem.empty()) return {};
  }
  return settings;
}

}  // namespace samples
