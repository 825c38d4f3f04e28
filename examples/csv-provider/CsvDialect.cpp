#include "CsvDialect.h"

namespace samples {

std::string DelimiterOption(char delimiter) {
  return delimiter == '\t' ? "tab" : std::string(1, delimiter);
}

std::string HeaderOption(bool header) { return header ? "yes" : "no"; }

std::string QuotesOption(bool quoting) { return quoting ? "yes" : "no"; }

std::optional<char> ParseDelimiterOption(const std::string& value) {
  if (value == "tab") return '\t';
  if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n')
    return std::nullopt;
  return value[0];
}

std::optional<bool> ParseHeaderOption(const std::string& value) {
  if (value == "yes" || value == "true") return true;
  if (value == "no" || value == "false") return false;
  return std::nullopt;
}

std::string LayOptionsOver(const std::map<std::string, std::string>& options, CsvDialect& dialect) {
  CsvDialect laid = dialect;
  for (const auto& [name, value] : options) {
    if (name == "delimiter") {
      const auto delimiter = ParseDelimiterOption(value);
      if (!delimiter) {
        return "the csv option delimiter is \"" + value +
               "\": it takes one character other than a double quote or a line end, or \"tab\"";
      }
      laid.delimiter = *delimiter;
    } else if (name == "header") {
      const auto header = ParseHeaderOption(value);
      if (!header) return "the csv option header is \"" + value + "\": it takes yes or no";
      laid.header = *header;
    } else if (name == "quotes") {
      const auto quoting = ParseHeaderOption(value);
      if (!quoting) return "the csv option quotes is \"" + value + "\": it takes yes or no";
      laid.quoting = *quoting;
    } else {
      return "the csv provider has no option \"" + name +
             "\"; its options are delimiter, header and quotes";
    }
  }
  dialect = laid;
  return {};
}

}  // namespace samples
