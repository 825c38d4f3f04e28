#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TextEncoding.h"

namespace samples {

struct TextCounts {
  std::int64_t lines = 0;
  std::int64_t words = 0;
  std::int64_t characters = 0;  // a byte-order mark is not one
  std::int64_t bytes = 0;
  Encoding encoding = Encoding::kUtf8;
};

// Counts a text fed to it in chunks, in characters of its encoding: the one its byte-order mark
// names (UTF-8, UTF-16 or UTF-32), else UTF-8 when every byte sequence is well-formed UTF-8, else
// windows-1252 when a byte of 0x80 to 0x9F appears (its curly quotes, dashes, euro sign), else
// ISO-8859-1. A line ends
// at LF, CR LF or a lone CR, and a last line without an end counts too; a word is a run of
// characters that are not Unicode white space.
class TextCounter {
 public:
  void Feed(std::string_view bytes);
  TextCounts Finish();

 private:
  // The counts of the text read as one encoding.
  class Tally {
   public:
    explicit Tally(Encoding encoding) : decoder_(encoding) {}
    void Feed(std::string_view bytes);
    void Finish();
    bool SawIllFormed() const { return decoder_.SawIllFormed(); }
    void CopyTo(TextCounts& counts) const;

   private:
    void Count(const std::u32string& characters);

    Decoder decoder_;
    std::u32string decoded_;
    std::int64_t lines_ = 0, words_ = 0, characters_ = 0;
    bool inWord_ = false;
    bool afterCR_ = false;
    bool lineOpen_ = false;
  };

  void Start(std::string_view head);
  void FeedSingleByte(std::string_view bytes);

  std::string head_;  // the first bytes, until they show whether there is a byte-order mark
  std::int64_t bytes_ = 0;
  // Without a mark, the text is read as UTF-8 and as one byte a character side by side, so that
  // the choice can wait for the last byte without keeping the text. The single-byte reading is
  // windows-1252's, which is ISO-8859-1's wherever the two differ in name only.
  std::optional<Tally> primary_;
  std::optional<Tally> singleByte_;
  bool windows1252_ = false;
  std::optional<Encoding> marked_;
};

}  // namespace samples
