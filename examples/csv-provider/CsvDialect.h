#pragma once

#include <map>
#include <optional>
#include <string>

namespace samples {

// How a table is written: what separates its fields, whether a field may be quoted, and whether
// its first record names them.
struct CsvDialect {
  char delimiter = ',';
  bool header = false;
  bool quoting = true;
};

// The option values of a dialect: "delimiter" is the character itself, or "tab"; "header" is
// "yes" or "no".
std::string DelimiterOption(char delimiter);
std::string HeaderOption(bool header);
std::string QuotesOption(bool quoting);

// The delimiter an option value names: one character other than a double quote or a line end,
// or "tab"; nothing when the value names none.
std::optional<char> ParseDelimiterOption(const std::string& value);
// "yes" or "true", "no" or "false"; nothing for anything else.
std::optional<bool> ParseHeaderOption(const std::string& value);

// Lays the options "delimiter", "header" and "quotes" (yes or no, as "header") over `dialect`. Any
// other option, or a value that names nothing, leaves `dialect` alone and answers what is wrong;
// the answer is empty otherwise.
std::string LayOptionsOver(const std::map<std::string, std::string>& options, CsvDialect& dialect);

}  // namespace samples
