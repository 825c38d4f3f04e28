/*
 * Splits delimited text into records with a state machine that takes one byte at a time, so a
 * chunk may end anywhere, even inside a quoted field or between a CR and its LF. Feed matches a
 * leading byte-order mark first and then passes the bytes to Take, which gathers field text and
 * closes fields and records. Finish closes what is still open, so the counts and the kept records
 * are complete only after it.
 */
#include "CsvReader.h"

#include <algorithm>

namespace samples {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

CsvReader::CsvReader(char delimiter, bool quoting, std::size_t recordsToKeep)
    : delimiter_(delimiter), quoting_(quoting), recordsToKeep_(recordsToKeep) {}

void CsvReader::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (atStart_) {
      // The mark may come split over the first chunks; what matched of it is data when the
      // next byte does not go on with it.
      if (c == kUtf8Mark[markMatched_]) {
        if (++markMatched_ == kUtf8Mark.size()) atStart_ = false;
        continue;
      }
      atStart_ = false;
      for (std::size_t i = 0; i < markMatched_; ++i) Take(kUtf8Mark[i]);
    }
    Take(c);
  }
}

void CsvReader::Finish() {
  // Input that ended within a possible mark: the bytes held back are data after all, so a lone
  // 0xEF gives one record of one field.
  if (atStart_) {
    atStart_ = false;
    for (std::size_t i = 0; i < markMatched_; ++i) Take(kUtf8Mark[i]);
  }
  switch (state_) {
    case State::kStartRecord:
    case State::kAfterCr:
      break;
    case State::kQuoteInQuotes:
      sawQuotedField_ = true;
      [[fallthrough]];
    // A delimiter as the last byte leaves kStartField, which lands here too: "A," counts two
    // fields, the second empty.
    default:
      EndField();
      EndRecord();
  }
  state_ = State::kStartRecord;
}

void CsvReader::Take(char c) {
  switch (state_) {
    case State::kAfterCr:
      state_ = State::kStartRecord;
      if (c == '\n') return;  // the LF of a CR LF
      [[fallthrough]];
    case State::kStartRecord:
      if (IsLineEnd(c)) {  // a blank line
        state_ = c == '\r' ? State::kAfterCr : State::kStartRecord;
        return;
      }
      [[fallthrough]];
    case State::kStartField:
      if (c == kQuote && quoting_) {
        state_ = State::kInQuotes;
      } else if (c == delimiter_) {
        EndField();
        state_ = State::kStartField;
      } else if (IsLineEnd(c)) {
        EndField();
        EndRecord();
        state_ = c == '\r' ? State::kAfterCr : State::kStartRecord;
      } else {
        Append(c);
        state_ = State::kInField;
      }
      return;
    case State::kInField:
      if (c == delimiter_) {
        EndField();
        state_ = State::kStartField;
      } else if (IsLineEnd(c)) {
        EndField();
        EndRecord();
        state_ = c == '\r' ? State::kAfterCr : State::kStartRecord;
      } else {
        Append(c);
      }
      return;
    case State::kInQuotes:
      if (c == kQuote) {
        state_ = State::kQuoteInQuotes;
      } else {
        Append(c);
      }
      return;
    case State::kQuoteInQuotes:
      if (c == kQuote) {  // a doubled quote
        Append(c);
        state_ = State::kInQuotes;
      } else if (c == delimiter_) {
        sawQuotedField_ = true;
        EndField();
        state_ = State::kStartField;
      } else if (IsLineEnd(c)) {
        sawQuotedField_ = true;
        EndField();
        EndRecord();
        state_ = c == '\r' ? State::kAfterCr : State::kStartRecord;
      } else {  // the quoted part is over; the rest of the field is data
        Append(c);
        // From here on a quote is plain data, and sawQuotedField_ stays as it was, since the
        // closing quote did not end the field.
        state_ = State::kInField;
      }
      return;
  }
}

void CsvReader::Append(char c) {
  // kept_ grows only in EndRecord, so this test answers alike for a whole record: its fields are
  // all held or none are.
  if (kept_.size() < recordsToKeep_) field_ += c;
}

void CsvReader::EndField() {
  ++fields_;
  if (kept_.size() < recordsToKeep_) current_.push_back(std::move(field_));
  field_.clear();
}

void CsvReader::EndRecord() {
  ++records_;
  // fields_ is counted apart from current_, which stays empty once enough records are kept, so the
  // maximum covers those later records too.
  mostFields_ = std::max(mostFields_, fields_);
  fields_ = 0;
  if (kept_.size() < recordsToKeep_) kept_.push_back(std::move(current_));
  // A moved-from vector has unspecified contents; the clear makes sure that the next record starts
  // empty.
  current_.clear();
}

}  // namespace samples
