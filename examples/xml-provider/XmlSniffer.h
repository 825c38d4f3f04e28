#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace samples {

// How much of a source the xml provider looks at before it takes it.
inline constexpr std::size_t kXmlSniffLength = 4096;

// Whether `head`, the first bytes of a source, starts an XML document. The bytes are read as the
// byte-order mark says (UTF-8, UTF-16LE, UTF-16BE), as UTF-16 without a mark when they start with
// "<?" in it, and as UTF-8 otherwise. After white space, comments, processing instructions and a
// document type declaration, the root element's start tag must follow: a name, then attributes that
// each have "=". A head that ends inside the prolog or the start tag, or after a prolog without a
// root, is taken as XML.
//
// It only sniffs: whether the document is well-formed is for the parser to say.
bool LooksLikeXml(std::string_view head);
// Why `head` does not start an XML document, for the user; empty when it does.
std::string WhyNotXml(std::string_view head);

}  // namespace samples
