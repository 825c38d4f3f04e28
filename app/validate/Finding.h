#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app::validate {

// One break of the contract that a check saw.
struct Finding {
  std::string module;     // the module's file, as the command line named it
  std::string type;       // the class, as `0x2B300 ("text")`; empty for the module as a whole
  std::string check;      // the check that saw it, as --only names it
  std::string seen;       // what happened
  std::string reproduce;  // the command that runs this check alone again
};

// One line for people: `MODULE: CLASS: CHECK: SEEN (reproduce: COMMAND)`.
std::string FormatLine(const Finding& finding);
// The same as one JSON object; docs/validate.md gives the schema.
nlohmann::json ToJson(const Finding& finding);
std::optional<Finding> FindingFromJson(const nlohmann::json& object);

}  // namespace app::validate
