#include "CsvReader.h"

#include <algorithm>
#include <new>

namespace samples {
namespace {

// RFC 4180: spaces are part of a field.
int NoSpace(unsigned char) { return 0; }

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(char delimiter, std::size_t recordsToKeep) : recordsToKeep_(recordsToKeep) {
  if (csv_init(&parser_, 0) != 0) throw std::bad_alloc();
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
  csv_set_space_func(&parser_, NoSpace);
}

CsvReader::~CsvReader() { csv_free(&parser_); }

void CsvReader::Feed(std::string_view bytes) {
  if (atStart_) {
    // The mark may come split over the first chunks.
    head_.append(bytes);
    if (head_.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(head_)) return;
    atStart_ = false;
    const std::string head = std::move(head_);
    const std::size_t skip = std::string_view(head).starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    Feed(std::string_view(head).substr(skip));
    return;
  }
  if (csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRecordEnd, this) != bytes.size())
    throw std::bad_alloc();  // in lenient mode, libcsv fails only for want of memory
}

void CsvReader::Finish() {
  if (atStart_) {
    atStart_ = false;
    const std::string head = std::move(head_);
    Feed(head);  // too short to be a mark: data
  }
  csv_fini(&parser_, OnField, OnRecordEnd, this);
}

void CsvReader::OnField(void* text, std::size_t length, void* reader) {
  auto& self = *static_cast<CsvReader*>(reader);
  ++self.fields_;
  if (self.kept_.size() < self.recordsToKeep_) {
    self.current_.push_back(length ? std::string(static_cast<const char*>(text), length)
                                   : std::string());
  }
}

void CsvReader::OnRecordEnd(int, void* reader) {
  auto& self = *static_cast<CsvReader*>(reader);
  ++self.records_;
  self.mostFields_ = std::max(self.mostFields_, self.fields_);
  self.fields_ = 0;
  if (self.kept_.size() < self.recordsToKeep_) self.kept_.push_back(std::move(self.current_));
  self.current_.clear();
}

}  // namespace samples
