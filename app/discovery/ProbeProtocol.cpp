/*
 * Turns answers into tagged lines of JSON and back. AnswerLine writes either the error or the
 * implementations, never both, and TakeAnswer consumes one line per call, so a caller repeats it
 * until `whole` is false. Every field is checked before use, since the line may come from
 * something other than AnswerLine.
 */
#include "discovery/ProbeProtocol.h"

#include <nlohmann/json.hpp>

#include "discovery/PlugInMetadata.h"

namespace app {

using Json = nlohmann::json;

std::string AnswerLine(const ProbeAnswer& answer) {
  Json line = {{"module", answer.module}};
  if (answer.error) {
    line["error"] = *answer.error;
  } else {
    Json implementations = Json::array();
    for (const ImplementationID id : answer.implementations) implementations.push_back(HexID(id));
    line["implementations"] = std::move(implementations);
  }
  // The text of a plug-in's exception need not be UTF-8: its bad bytes are replaced.
  return std::string(kAnswerTag) + line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

ReadAnswer TakeAnswer(std::string& output) {
  ReadAnswer read;
  const std::size_t end = output.find('\n');
  // A partial line stays in `output` untouched, to be completed by later reads.
  if (end == std::string::npos) return read;
  const std::string line = output.substr(0, end);
  output.erase(0, end + 1);
  read.whole = true;
  if (!line.starts_with(kAnswerTag)) return read;
  // With exceptions off, bad JSON gives a discarded value, which is_object rejects below.
  const Json parsed = Json::parse(line.substr(kAnswerTag.size()), nullptr, false);
  if (!parsed.is_object() || !parsed.contains("module") || !parsed["module"].is_number_unsigned())
    return read;
  ProbeAnswer answer;
  answer.module = parsed["module"].get<std::size_t>();
  if (parsed.contains("error") && parsed["error"].is_string()) {
    answer.error = parsed["error"].get<std::string>();
    read.answer = std::move(answer);
    return read;
  }
  if (!parsed.contains("implementations") || !parsed["implementations"].is_array()) return read;
  for (const Json& id : parsed["implementations"]) {
    const auto parsedID = id.is_string() ? ParseID(id.get<std::string>()) : std::nullopt;
    // One unreadable ID voids the whole answer, so a shortened list is never returned.
    if (!parsedID) return read;
    answer.implementations.push_back(*parsedID);
  }
  read.answer = std::move(answer);
  return read;
}

}  // namespace app
