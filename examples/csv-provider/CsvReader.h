#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

using CsvRecord = std::vector<std::string>;

// Reads a table as Python's csv module does with its default dialect (and the usual parsers
// with it): a double quote opens a quoted field only at the field's start; there the field may
// hold the delimiter, line ends and doubled quotes, and after its closing quote anything but
// the delimiter or a line end is data of the field (`A,"B" ,C` is three fields, the second
// `B `); a quote anywhere else is data. Records end at CR LF, LF or CR; blank lines are no
// records (as Python's DictReader skips them); no space is trimmed; a quoted field still open
// at the end ends there. Without quoting (`quoting` false), as the IANA text/tab-separated-
// values type has it, a quote is data wherever it stands. A UTF-8 byte-order mark at the start
// is dropped. Only the kept records' fields are held: memory does not grow with the table.
class CsvReader {
 public:
  // Keeps the fields of the first `recordsToKeep` records; the others are only counted.
  CsvReader(char delimiter, bool quoting, std::size_t recordsToKeep);

  void Feed(std::string_view bytes);
  // The end of the input; a record without a line end after it ends here.
  void Finish();

  std::int64_t Records() const noexcept { return records_; }
  // The number of fields of the record that has the most.
  std::size_t MostFields() const noexcept { return mostFields_; }
  const std::vector<CsvRecord>& KeptRecords() const noexcept { return kept_; }
  // Whether a field was quoted as RFC 4180 writes it: a quote at its start, and its closing
  // quote right before a delimiter, a line end or the end.
  bool SawQuotedField() const noexcept { return sawQuotedField_; }

 private:
  enum class State { kStartRecord, kStartField, kInField, kInQuotes, kQuoteInQuotes, kAfterCr };

  void Take(char c);
  void Append(char c);
  void EndField();
  void EndRecord();

  char delimiter_;
  bool quoting_;
  std::size_t recordsToKeep_;
  State state_ = State::kStartRecord;
  std::vector<CsvRecord> kept_;
  CsvRecord current_;
  std::string field_;
  std::size_t fields_ = 0;  // of the record being read
  std::int64_t records_ = 0;
  std::size_t mostFields_ = 0;
  bool sawQuotedField_ = false;
  std::size_t markMatched_ = 0;  // bytes of a UTF-8 byte-order mark matched at the start
  bool atStart_ = true;
};

}  // namespace samples
