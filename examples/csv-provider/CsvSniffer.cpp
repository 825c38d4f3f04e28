#include "CsvSniffer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CsvReader.h"

namespace samples {
namespace {

enum class CellKind { kEmpty, kNumber, kDate, kText };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view cell) {
  const auto first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

// How many digits start `text` at `at`; `at` moves past them.
std::size_t Digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

// 42, -3.5, 2,80 (a decimal comma), 1e6, 12%.
bool IsNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = Digits(text, at);
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    const std::size_t fraction = Digits(text, at);
    if (fraction == 0) return false;
    digits += fraction;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (Digits(text, at) == 0) return false;
  }
  if (at < text.size() && text[at] == '%') ++at;
  return at == text.size();
}

// 2023-04-01, 1/4/2023, 01.04.23, optionally with a time after a space or a T.
bool IsDate(std::string_view text) {
  std::size_t at = 0;
  const std::size_t first = Digits(text, at);
  if (first < 1 || first > 4 || at >= text.size()) return false;
  const char separator = text[at];
  if (separator != '-' && separator != '/' && separator != '.') return false;
  ++at;
  const std::size_t second = Digits(text, at);
  if (second < 1 || second > 2 || at >= text.size() || text[at] != separator) return false;
  ++at;
  const std::size_t third = Digits(text, at);
  if (third < 1 || third > 4 || (first > 2 && third > 2)) return false;
  if (at == text.size()) return true;
  if (text[at] != ' ' && text[at] != 'T') return false;
  ++at;
  if (Digits(text, at) != 2 || at >= text.size() || text[at] != ':') return false;
  ++at;
  return Digits(text, at) == 2;  // minutes; what follows (seconds, a zone) is not checked
}

CellKind KindOf(std::string_view cell) {
  const std::string_view text = Trimmed(cell);
  if (text.empty()) return CellKind::kEmpty;
  if (IsNumber(text)) return CellKind::kNumber;
  if (IsDate(text)) return CellKind::kDate;
  return CellKind::kText;
}

// The complete records at the start of the sample.
struct SampleRecords {
  std::vector<CsvRecord> records;
  bool quotedField = false;
};

SampleRecords RecordsOf(std::string_view sample, char delimiter, bool quoting, bool complete) {
  CsvReader reader(delimiter, quoting, kCsvSniffRecords);
  reader.Feed(sample);
  reader.Finish();
  std::vector<CsvRecord> records = reader.KeptRecords();
  // Where no record follows the kept ones, the last may have been cut with the sample.
  const bool lastMayBeCut = reader.Records() == static_cast<std::int64_t>(records.size());
  if (!complete && lastMayBeCut && records.size() > 1) records.pop_back();
  return {std::move(records), reader.SawQuotedField()};
}

struct DelimiterFit {
  std::size_t agreeing = 0;  // records with the most common number of fields
  std::size_t records = 1;
  std::size_t fields = 0;  // that number

  // More consistent first, then more fields.
  bool BetterThan(const DelimiterFit& other) const {
    const std::size_t mine = agreeing * other.records, theirs = other.agreeing * records;
    return mine != theirs ? mine > theirs : fields > other.fields;
  }
};

DelimiterFit FitOf(const std::vector<CsvRecord>& records) {
  std::map<std::size_t, std::size_t> frequency;  // fields -> records
  for (const CsvRecord& record : records) ++frequency[record.size()];
  DelimiterFit fit;
  fit.records = std::max<std::size_t>(records.size(), 1);
  for (const auto& [fields, count] : frequency) {
    if (count >= fit.agreeing) fit = {count, fit.records, fields};  // a tie goes to more fields
  }
  return fit;
}

// Evidence for and against the first record naming the columns.
struct HeaderEvidence {
  int for_ = 0;
  int against = 0;
};

void WeighColumn(const std::vector<CsvRecord>& records, std::size_t column,
                 HeaderEvidence& evidence) {
  const std::string_view name = Trimmed(records[0][column]);
  const CellKind nameKind = KindOf(name);
  if (nameKind == CellKind::kEmpty) {
    ++evidence.against;
    return;
  }
  std::set<CellKind> kinds;
  std::set<std::size_t> lengths;
  std::size_t cells = 0;
  bool nameRepeated = false;
  for (std::size_t row = 1; row < records.size(); ++row) {
    if (column >= records[row].size()) continue;
    const std::string_view cell = Trimmed(records[row][column]);
    const CellKind kind = KindOf(cell);
    if (kind == CellKind::kEmpty) continue;
    ++cells;
    kinds.insert(kind);
    lengths.insert(cell.size());
    nameRepeated = nameRepeated || cell == name;
  }
  if (cells == 0) return;
  if (nameRepeated) ++evidence.against;
  if (kinds.size() != 1) return;
  const CellKind bodyKind = *kinds.begin();
  if (bodyKind != CellKind::kText) {
    ++(nameKind == CellKind::kText ? evidence.for_ : evidence.against);
  } else if (cells >= 3 && lengths.size() == 1) {  // two cells of one length may be chance
    ++(name.size() != *lengths.begin() ? evidence.for_ : evidence.against);
  }
}

bool HasHeader(const std::vector<CsvRecord>& records) {
  if (records.empty()) return false;
  const CsvRecord& names = records[0];
  HeaderEvidence evidence;
  std::set<std::string_view> seen;
  for (const std::string& name : names) {
    const std::string_view trimmed = Trimmed(name);
    if (!trimmed.empty() && !seen.insert(trimmed).second) ++evidence.against;
  }
  for (std::size_t column = 0; column < names.size(); ++column)
    WeighColumn(records, column, evidence);
  if (evidence.for_ == 0 && evidence.against == 0) return names.size() >= 2;
  return evidence.for_ > evidence.against;
}

}  // namespace

CsvDialect SniffCsvDialect(std::string_view sample, bool complete, bool tabSeparatedName) {
  CsvDialect dialect;
  std::vector<CsvRecord> best;
  if (tabSeparatedName) {
    // The IANA type: tabs between fields, no quoting at all.
    dialect.delimiter = '\t';
    dialect.quoting = false;
    best = RecordsOf(sample, '\t', false, complete).records;
  } else {
    DelimiterFit bestFit;
    bool quotedField = false;
    for (const char delimiter : {'\t', ';', '|', ','}) {
      SampleRecords read = RecordsOf(sample, delimiter, true, complete);
      const DelimiterFit fit = FitOf(read.records);
      if (fit.fields < 2 || !fit.BetterThan(bestFit)) continue;
      bestFit = fit;
      dialect.delimiter = delimiter;
      best = std::move(read.records);
      quotedField = read.quotedField;
    }
    if (best.empty()) {
      SampleRecords read = RecordsOf(sample, dialect.delimiter, true, complete);
      best = std::move(read.records);
      quotedField = read.quotedField;
    }
    // Tab-separated without a field quoted as RFC 4180 writes it: a quote is data, as in the
    // IANA type, so that a field that only starts with one ("Mooi" design) keeps the rows
    // after it.
    if (dialect.delimiter == '\t' && !quotedField) {
      dialect.quoting = false;
      best = RecordsOf(sample, '\t', false, complete).records;
    }
  }
  dialect.header = HasHeader(best);
  return dialect;
}

bool HasTabSeparatedName(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.ends_with(".tsv");
}

}  // namespace samples
