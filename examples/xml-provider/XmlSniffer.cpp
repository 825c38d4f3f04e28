#include "XmlSniffer.h"

#include <string>

#include "TextEncoding.h"

namespace samples {
namespace {

samples::Encoding EncodingOf(std::string_view head, std::size_t& skip) {
  skip = 0;
  if (const auto mark = FindByteOrderMark(head)) {
    skip = mark->length;
    return mark->encoding;
  }
  if (head.starts_with(std::string_view("<\0?\0", 4))) return Encoding::kUtf16LE;
  if (head.starts_with(std::string_view("\0<\0?", 4))) return Encoding::kUtf16BE;
  return Encoding::kUtf8;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Close enough to XML's NameStartChar and NameChar for sniffing: every character past ASCII
// counts.
bool IsNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(char32_t c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Reads the decoded head; every step answers whether the text so far still reads as XML, and
// running out of text while it does counts as yes.
class Scanner {
 public:
  explicit Scanner(std::u32string text) : text_(std::move(text)) {}

  // Empty when the head reads as XML; else why not.
  std::string Document() {
    bool inProlog = false;
    for (;;) {
      SkipSpace();
      if (AtEnd()) {
        // A prolog without its root is for the parser to report.
        if (inProlog) return {};
        return text_.empty() ? "the source is empty" : "the source holds only white space";
      }
      if (Takes(U"<?")) {
        if (!SkipPast(U"?>")) return {};
      } else if (Takes(U"<!--")) {
        if (!SkipPast(U"-->")) return {};
      } else if (Takes(U"<!DOCTYPE")) {
        if (!SkipDoctype()) return {};
      } else if (Takes(U"<")) {
        return StartTag() ? std::string()
                          : "its first \"<\" starts no XML start tag (a name, then attributes "
                            "name=\"value\")";
      } else {
        return "it does not start with XML markup: text comes before any \"<\"";
      }
      inProlog = true;
    }
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(text_[at_])) ++at_;
  }
  bool Takes(std::u32string_view literal) {
    if (std::u32string_view(text_).substr(at_).starts_with(literal)) {
      at_ += literal.size();
      return true;
    }
    return false;
  }
  // False when the head ends first.
  bool SkipPast(std::u32string_view literal) {
    const auto found = text_.find(literal, at_);
    if (found == std::u32string::npos) return false;
    at_ = found + literal.size();
    return true;
  }
  // Up to the ">" that ends the declaration, past quoted literals, an internal subset in
  // brackets, and the comments in it.
  bool SkipDoctype() {
    int depth = 0;
    while (!AtEnd()) {
      if (Takes(U"<!--")) {
        if (!SkipPast(U"-->")) return false;
        continue;
      }
      const char32_t c = text_[at_++];
      if (c == '"' || c == '\'') {
        const auto end = text_.find(c, at_);
        if (end == std::u32string::npos) return false;
        at_ = end + 1;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        --depth;
      } else if (c == '>' && depth <= 0) {
        return true;
      }
    }
    return false;
  }
  bool Name() {
    if (AtEnd() || !IsNameStart(text_[at_])) return false;
    while (!AtEnd() && IsNameChar(text_[at_])) ++at_;
    return true;
  }
  // A name, then attributes that have "=" and a value, up to ">" or "/>". A value need not be
  // quoted here: "<svg width=100>" is XML gone wrong, which the parser reports, not prose.
  bool StartTag() {
    if (!Name()) return false;
    for (;;) {
      const std::size_t before = at_;
      SkipSpace();
      if (AtEnd()) return true;
      if (Takes(U">") || Takes(U"/>")) return true;
      if (at_ == before || !Name()) return false;
      SkipSpace();
      if (AtEnd()) return true;
      if (!Takes(U"=")) return false;
      SkipSpace();
      if (AtEnd()) return true;
      const char32_t quote = text_[at_];
      if (quote == '"' || quote == '\'') {
        const auto end = text_.find(quote, at_ + 1);
        if (end == std::u32string::npos) return true;
        at_ = end + 1;
      } else {
        while (!AtEnd() && !IsSpace(text_[at_]) && text_[at_] != '>') ++at_;
      }
    }
  }

  std::u32string text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string WhyNotXml(std::string_view head) {
  std::size_t skip = 0;
  const Encoding encoding = EncodingOf(head, skip);
  Decoder decoder(encoding);
  std::u32string text;
  decoder.Feed(head.substr(skip), text);
  return Scanner(std::move(text)).Document();
}

bool LooksLikeXml(std::string_view head) { return WhyNotXml(head).empty(); }

}  // namespace samples
