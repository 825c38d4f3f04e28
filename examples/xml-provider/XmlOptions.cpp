/*
 * Translates between the provider's string options and XmlReach, both ways, and answers a name or
 * value it does not know with a message.
 */
#include "XmlOptions.h"

namespace samples {

const char* ReadOption(XmlReach reach) { return reach == XmlReach::kRootTag ? "root" : "document"; }

std::string LayXmlOptionsOver(const std::map<std::string, std::string>& options, XmlReach& reach) {
  // Changes go to a copy, which reaches the caller only after every option has passed.
  XmlReach laid = reach;
  for (const auto& [name, value] : options) {
    if (name != kXmlReadOption) {
      return "the xml provider has no option \"" + name + "\"; its one option is read";
    }
    if (value == "document") {
      laid = XmlReach::kDocument;
    } else if (value == "root") {
      laid = XmlReach::kRootTag;
    } else {
      return "the xml option read is \"" + value + "\": it takes document or root";
    }
  }
  reach = laid;
  return {};
}

}  // namespace samples
