#pragma once

#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

using CsvRecord = std::vector<std::string>;

// Reads CSV as RFC 4180 writes it, with libcsv: fields in double quotes may hold the delimiter,
// line ends and doubled quotes; records end at CR LF, LF or CR; blank lines are no records; no
// space is trimmed from a field. It is lenient where the RFC is strict, as spreadsheets are: a
// quote inside an unquoted field is kept, and a quoted field still open at the end ends there.
// A UTF-8 byte-order mark at the start is dropped. Memory stays that of the largest field and
// of the records it keeps, whatever the length of the input.
class CsvReader {
 public:
  // Keeps the fields of the first `recordsToKeep` records; the others are only counted.
  CsvReader(char delimiter, std::size_t recordsToKeep);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Throws std::bad_alloc when libcsv runs out of memory for a field.
  void Feed(std::string_view bytes);
  // The end of the input; a record without a line end after it ends here.
  void Finish();

  std::int64_t Records() const noexcept { return records_; }
  // The number of fields of the record that has the most.
  std::size_t MostFields() const noexcept { return mostFields_; }
  const std::vector<CsvRecord>& KeptRecords() const noexcept { return kept_; }

 private:
  static void OnField(void* text, std::size_t length, void* reader);
  static void OnRecordEnd(int terminator, void* reader);

  csv_parser parser_;
  std::size_t recordsToKeep_;
  std::vector<CsvRecord> kept_;
  CsvRecord current_;
  std::size_t fields_ = 0;  // of the record being read
  std::int64_t records_ = 0;
  std::size_t mostFields_ = 0;
  bool atStart_ = true;
  std::string head_;  // the first bytes, until they show whether a byte-order mark starts them
};

}  // namespace samples
