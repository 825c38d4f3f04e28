#pragma once

#include "host/Strings.h"

namespace conduit {

// Splits a qualified name at its first colon into the prefix before it and the local part after
// it; further colons belong to the local part. A name without a colon has the empty prefix and is
// its own local part. Both outputs are replaced whole. Sub-strings are freed on every path,
// also when an allocation fails.
void SplitQualifiedName(const WideString& qName, WideString& prefix, WideString& localName);

}  // namespace conduit
