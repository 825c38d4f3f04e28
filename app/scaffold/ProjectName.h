#pragma once

#include <string>
#include <string_view>

namespace app {

// What a plug-in project's NAME may be, for the usage and the message of a bad one.
inline constexpr std::string_view kProjectNameRule =
    "a lower-case letter, then lower-case letters, digits and single hyphens, at most 40 "
    "characters, not ending in a hyphen (e.g. json or csv-dialect)";

// Why `name` cannot name a plug-in project, or empty when it can. The name becomes file names,
// a CMake target, a C++ class name and text in JSON and C++ strings, so it keeps to characters
// that mean nothing in any of them and that no file system folds.
std::string ProjectNameProblem(std::string_view name);

// A good name as the stem of a C++ class name: csv-dialect gives CsvDialect.
std::string ClassStem(std::string_view name);

}  // namespace app
