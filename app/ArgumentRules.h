#pragma once

// The checks of the command line's values, in the program's own words: CLI11's own validators
// speak of types and ranges as the machine sees them (a 309-digit bound for a positive
// double). Each answers what is wrong with a value, or nothing. CLI11 runs them on the text
// before it converts it, so that a value that passes converts.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "discovery/PathText.h"
#include "discovery/SystemReason.h"

namespace app {

// A number of seconds above 0 and at most `most`: decimals such as 2.5 too.
inline CLI::Validator Seconds(double most) {
  return CLI::Validator(
      [most](const std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        const double seconds = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
        if (!text.empty() && *end == '\0' && errno == 0 && std::isfinite(seconds) && seconds > 0 &&
            seconds <= most) {
          return {};
        }
        char bound[32];
        std::snprintf(bound, sizeof bound, "%g", most);
        return "a number of seconds above 0 and at most " + std::string(bound) + ", not \"" + text +
               "\"";
      },
      "");
}

// A whole number from `least` to `most`, written in decimal digits.
inline CLI::Validator WholeNumber(std::uint64_t least, std::uint64_t most) {
  return CLI::Validator(
      [least, most](const std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        const unsigned long long number = digits ? std::strtoull(text.c_str(), &end, 10) : 0;
        if (digits && errno == 0 && number >= least && number <= most) return {};
        return "a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
               ", not \"" + text + "\"";
      },
      "");
}

// One of `names`, which `what` names in the message ("check").
inline CLI::Validator OneOf(std::vector<std::string> names, std::string what) {
  return CLI::Validator(
      [names, what](const std::string& text) -> std::string {
        std::string list;
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (names[i] == text) return {};
          list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
        }
        return "no " + what + " is named \"" + text + "\" (a " + what + " is " + list + ")";
      },
      "");
}

// A file that exists and is no folder; `what` names it in the message ("the module").
inline CLI::Validator ExistingFile(std::string what) {
  return CLI::Validator(
      [what](const std::string& text) -> std::string {
        std::error_code error;
        const auto status = std::filesystem::status(PathFromUtf8(text), error);
        if (status.type() == std::filesystem::file_type::directory) {
          return what + " " + text + " is a folder, not a file";
        }
        if (error || status.type() == std::filesystem::file_type::not_found) {
          const std::error_code reason =
              error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
          return "cannot read " + what + " " + text + ": " + SystemReason(reason);
        }
        return {};
      },
      "");
}

}  // namespace app
