#pragma once

#include <map>
#include <string>

#include "DocumentReader.h"

namespace samples {

// The xml provider's one option, "read": "document" (its default) reads the whole document and
// accepts only a well-formed one; "root" stops at the root element's start tag, which is all
// that the result holds, so a large document is read in no time, but a fault after the tag goes
// unseen.
inline constexpr const char* kXmlReadOption = "read";
const char* ReadOption(XmlReach reach);

// Lays the options over `reach`. Any other option, or another value, leaves `reach` alone and
// answers what is wrong; the answer is empty otherwise.
std::string LayXmlOptionsOver(const std::map<std::string, std::string>& options, XmlReach& reach);

}  // namespace samples
