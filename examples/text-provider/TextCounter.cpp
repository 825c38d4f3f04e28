/*
 * Counts the lines, words and characters of a text in one pass without storing it. Feed holds back
 * the first bytes until Start can look for a mark; without one, two tallies read the same bytes,
 * and Finish picks between them by whether the UTF-8 reading met an ill-formed sequence. Each
 * tally carries its state across chunks, so a word cut by a chunk's end counts once.
 */
#include "TextCounter.h"

namespace samples {
namespace {

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Enough bytes to tell whether a byte-order mark starts the text: UTF-32's are four.
constexpr std::size_t kMarkLength = 4;

}  // namespace

void TextCounter::Feed(std::string_view bytes) {
  bytes_ += static_cast<std::int64_t>(bytes.size());
  if (!primary_) {
    head_.append(bytes);
    if (head_.size() < kMarkLength) return;
    Start(head_);
    // Start reads head_ through a view, so the clear has to come after it.
    head_.clear();
    return;
  }
  primary_->Feed(bytes);
  if (singleByte_) FeedSingleByte(bytes);
}

void TextCounter::FeedSingleByte(std::string_view bytes) {
  singleByte_->Feed(bytes);
  windows1252_ = windows1252_ || HasWindows1252Marks(bytes);
}

void TextCounter::Start(std::string_view head) {
  const auto mark = FindByteOrderMark(head);
  marked_ = mark ? std::optional(mark->encoding) : std::nullopt;
  primary_.emplace(mark ? mark->encoding : Encoding::kUtf8);
  if (!mark) singleByte_.emplace(Encoding::kWindows1252);
  const std::string_view text = head.substr(mark ? mark->length : 0);
  primary_->Feed(text);
  if (singleByte_) FeedSingleByte(text);
}

TextCounts TextCounter::Finish() {
  // A text under four bytes has not been through Start yet; even an empty one needs it, because
  // primary_ is dereferenced next.
  if (!primary_) Start(head_);
  primary_->Finish();
  TextCounts counts;
  counts.bytes = bytes_;
  if (marked_) {
    counts.encoding = *marked_;
    primary_->CopyTo(counts);
  } else if (!primary_->SawIllFormed()) {
    counts.encoding = Encoding::kUtf8;
    primary_->CopyTo(counts);
  } else {
    // Without a byte of 0x80 to 0x9F, windows-1252 reads as ISO-8859-1, the older name.
    singleByte_->Finish();
    counts.encoding = windows1252_ ? Encoding::kWindows1252 : Encoding::kLatin1;
    singleByte_->CopyTo(counts);
  }
  return counts;
}

void TextCounter::Tally::Feed(std::string_view bytes) {
  decoded_.clear();
  decoder_.Feed(bytes, decoded_);
  Count(decoded_);
}

void TextCounter::Tally::Finish() {
  decoded_.clear();
  decoder_.Finish(decoded_);
  Count(decoded_);
  // The last line may lack an end: "a\nb" counts one line at the LF and the second here.
  if (lineOpen_) ++lines_;
  lineOpen_ = false;
}

void TextCounter::Tally::Count(const std::u32string& characters) {
  for (const char32_t c : characters) {
    ++characters_;
    // The old value is saved before the member is overwritten, because the LF test below asks
    // about the previous character, which may have come in an earlier chunk.
    const bool afterCR = afterCR_;
    afterCR_ = c == U'\r';
    if (c == U'\n' || c == U'\r') {
      // The LF of a CR LF ends the line that the CR ended already.
      if (!(c == U'\n' && afterCR)) ++lines_;
      lineOpen_ = false;
    } else {
      lineOpen_ = true;
    }
    const bool space = IsWhiteSpace(c);
    // A word counts at its first character, so one that runs to the end of the text needs no
    // closing step.
    if (!space && !inWord_) ++words_;
    inWord_ = !space;
  }
}

void TextCounter::Tally::CopyTo(TextCounts& counts) const {
  counts.lines = lines_;
  counts.words = words_;
  counts.characters = characters_;
}

}  // namespace samples
