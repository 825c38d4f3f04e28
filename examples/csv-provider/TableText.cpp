/*
 * Brings a table's bytes into a form whose delimiters are single bytes. Feed holds bytes back
 * until four are there, Start then chooses once between copying and decoding, and later chunks
 * follow that choice. Finish must come last: it releases a head shorter than four bytes and ends
 * the decoding.
 */
#include "TableText.h"

namespace samples {
namespace {

// The longest mark, UTF-32's.
constexpr std::size_t kMarkLength = 4;

}  // namespace

void TableText::Feed(std::string_view bytes, std::string& out) {
  if (!started_) {
    head_.append(bytes);
    // The little-endian UTF-32 mark FF FE 00 00 begins with UTF-16's FF FE, so two bytes alone
    // cannot settle the encoding.
    if (head_.size() < kMarkLength) return;
    const std::string head = std::move(head_);
    head_.clear();
    return Start(head, out);
  }
  if (decoder_) return Decode(bytes, out, false);
  out.append(bytes);
}

void TableText::Finish(std::string& out) {
  if (!started_) {
    const std::string head = std::move(head_);
    head_.clear();
    Start(head, out);
  }
  if (decoder_) Decode({}, out, true);
}

void TableText::Start(std::string_view head, std::string& out) {
  started_ = true;
  const auto mark = FindByteOrderMark(head);
  if (!mark || mark->encoding == Encoding::kUtf8) {
    out.append(head);  // the reader drops a UTF-8 mark itself
    return;
  }
  encoding_ = mark->encoding;
  decoder_.emplace(mark->encoding);
  Decode(head.substr(mark->length), out, false);
}

void TableText::Decode(std::string_view bytes, std::string& out, bool last) {
  decoded_.clear();
  decoder_->Feed(bytes, decoded_);
  if (last) decoder_->Finish(decoded_);
  for (const char32_t c : decoded_) AppendUtf8(c, out);
}

std::string TableTextOf(std::string_view bytes) {
  TableText text;
  std::string out;
  text.Feed(bytes, out);
  text.Finish(out);
  return out;
}

}  // namespace samples
