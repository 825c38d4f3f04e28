#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TextEncoding.h"

namespace samples {

// A table's bytes as the reader takes them: UTF-8 or one byte a character as they are, and a
// table that a UTF-16 or UTF-32 byte-order mark starts decoded into UTF-8 first, so that its
// delimiters, quotes and line ends are seen (and its mark dropped). Fed in chunks; a character
// cut between chunks is completed by the next.
class TableText {
 public:
  // Appends to `out` the UTF-8 (or single-byte) text that `bytes` complete.
  void Feed(std::string_view bytes, std::string& out);
  void Finish(std::string& out);

  // The encoding that the mark named, when the table was decoded.
  std::optional<Encoding> Decoded() const noexcept {
    return decoder_ ? std::optional(encoding_) : std::nullopt;
  }

 private:
  void Start(std::string_view head, std::string& out);
  void Decode(std::string_view bytes, std::string& out, bool last);

  bool started_ = false;
  std::string head_;  // the first bytes, until they show whether a mark starts them
  Encoding encoding_ = Encoding::kUtf8;
  std::optional<Decoder> decoder_;
  std::u32string decoded_;
};

// The whole of `bytes` through a TableText: for a sample of the table's start.
std::string TableTextOf(std::string_view bytes);

}  // namespace samples
