/*
 * Writes a finding as a line of text or as a JSON object, and reads the JSON form back.
 */
#include "validate/Finding.h"

#include <nlohmann/json.hpp>

namespace app::validate {

std::string FormatLine(const Finding& finding) {
  std::string line = finding.module + ": ";
  // Empty fields take their punctuation with them: module "a", check "loading" and seen "failed"
  // alone give "a: loading: failed".
  if (!finding.type.empty()) line += finding.type + ": ";
  line += finding.check + ": " + finding.seen;
  if (!finding.reproduce.empty()) line += " (reproduce: " + finding.reproduce + ")";
  return line;
}

nlohmann::json ToJson(const Finding& finding) {
  // The keys must match those that FindingFromJson reads; `type` travels as "class".
  return {{"module", finding.module},
          {"class", finding.type},
          {"check", finding.check},
          {"seen", finding.seen},
          {"reproduce", finding.reproduce}};
}

std::optional<Finding> FindingFromJson(const nlohmann::json& object) {
  Finding finding;
  const auto read = [&](const char* key, std::string& into) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return false;
    into = found->get<std::string>();
    return true;
  };
  // All five keys must be present as strings, though they may be empty, as "class" is for a whole
  // module. Other keys are ignored.
  if (!object.is_object() || !read("module", finding.module) || !read("class", finding.type) ||
      !read("check", finding.check) || !read("seen", finding.seen) ||
      !read("reproduce", finding.reproduce)) {
    return std::nullopt;
  }
  return finding;
}

}  // namespace app::validate
