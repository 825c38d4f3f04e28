// The report for scripts: one JSON object a line on stdout, each with its "type" first.
// docs/app.md holds the schema.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "Report.h"
#include "discovery/PathText.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Text that is not UTF-8 (a file name, a plug-in's answer) gets U+FFFD in place of its bad
// bytes: a line must always be JSON.
void Print(std::FILE* out, const Json& line) {
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fputs((text + "\n").c_str(), out);
  // Flushed line by line, so that a script reading a pipe sees each event as it happens.
  std::fflush(out);
}

// For fields where empty means absent, so that a script tests for null rather than for "".
Json OrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

// Starts as an explicit object so that no options give {} and not null. A name that comes twice
// keeps its first place and its last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
Json ToJson(const Options& options) {
  Json object = Json::object();
  for (const auto& [name, value] : options) object[name] = value;
  return object;
}

// Three shapes: null for no result, a bare kind for an object that could not be read as
// attributes, and the kind with the list otherwise.
Json ToJson(const Result& result) {
  switch (result.kind) {
    case Result::Kind::kNothing:
      return nullptr;
    case Result::Kind::kOther:
      return {{"kind", "object"}};
    case Result::Kind::kAttributes:
      break;
  }
  Json attributes = Json::array();
  for (const Attribute& attribute : result.attributes) {
    // The library makes an object of a braced list when each element is a pair that starts with a
    // string; an element of another form would turn it into an array.
    attributes.push_back(
        {{"name", attribute.name}, {"value", attribute.value}, {"uri", OrNull(attribute.uri)}});
  }
  return {{"kind", "attributes"}, {"attributes", std::move(attributes)}};
}

Json ToJson(const std::vector<RankedProvider>& ranking) {
  Json rows = Json::array();
  for (const RankedProvider& ranked : ranking) {
    // The answer is null for a provider that was not asked, so false always means that it was
    // asked and did not take the source.
    rows.push_back({{"provider", ranked.name},
                    {"priority", ranked.priority},
                    {"asked", ranked.asked},
                    {"answer", ranked.asked ? Json(ranked.took) : Json(nullptr)},
                    {"declined", OrNull(ranked.declined)}});
  }
  return rows;
}

// Writes each event as it arrives and keeps no more than the stream and the current source's name.
// The stream is not closed here, so it must stay open as long as the report is used.
class JsonReport final : public Report {
 public:
  explicit JsonReport(std::FILE* out) : out_(out) {}

  void PlugInFolder(const std::string& folder) override {
    // The reason is written as null so that both kinds of folder line have the same keys.
    Print(out_, {{"type", "folder"}, {"path", folder}, {"reason", nullptr}});
  }
  void PlugInFolderUnreadable(const std::string& folder, const std::string& reason) override {
    Print(out_, {{"type", "folder"}, {"path", folder}, {"reason", reason}});
  }
  void PlugInsJoined(const std::vector<JoinedPlugIn>& plugIns) override {
    for (const JoinedPlugIn& plugIn : plugIns) {
      // The file name is cut off by way of a path, so that the platform's own separators apply.
      Print(out_, {{"type", "plugin"},
                   {"file", PathToUtf8(PathFromUtf8(plugIn.path).filename())},
                   {"path", plugIn.path},
                   {"id", plugIn.id},
                   {"implementations", plugIn.implementations},
                   {"classes", plugIn.classes}});
    }
  }
  void LeftOut(const LeftOutModule& module) override {
    Print(out_, {{"type", "left-out"}, {"path", module.path}, {"reason", module.reason}});
  }
  void Warning(const std::string& message) override {
    Print(out_, {{"type", "warning"}, {"message", message}});
  }
  void Failure(const std::string& message) override {
    Print(out_, {{"type", "failure"}, {"message", message}});
  }

  // Prints nothing; the name is kept for the call lines that follow, so this must come before the
  // source's first call.
  void SourceBegins(const std::string& name, int32) override { source_ = name; }
  void Call(const TracedCall& call) override {
    Print(out_, {{"type", "call"},
                 {"source", source_},
                 {"caller", OrNull(call.caller)},
                 {"subject", call.subject},
                 {"call", call.call},
                 {"answer", call.answer ? Json(*call.answer) : Json(nullptr)}});
  }
  void SourceRouted(const RoutedSource& source) override {
    const bool taken = !source.provider.empty();
    // Null and {} differ here: defaults are null when they were not asked for and {} when asked
    // for but empty; options are null when no provider took the source and {} when one took it
    // with none.
    Json line = {
        {"type", "source"},
        {"name", source.name},
        {"bytes", source.bytes},
        {"provider", OrNull(source.provider)},
        {"ran", source.ran},
        {"defaults", source.askedDefaults ? ToJson(source.defaults) : Json(nullptr)},
        {"supplier", OrNull(source.supplier)},
        {"options", taken ? ToJson(source.options) : Json(nullptr)},
        {"error", source.error ? Json{{"code", source.error->code},
                                      {"message", OrNull(source.error->message)}}
                               : Json(nullptr)},
        {"result", ToJson(source.result)},
    };
    // Without a ranking the key is missing altogether, not null. The ordered object puts it last.
    if (source.ranking) line["ranking"] = ToJson(*source.ranking);
    Print(out_, line);
  }
  void SourceUnreadable(const std::string& name, const std::string& reason) override {
    Print(out_, {{"type", "unreadable"}, {"name", name}, {"reason", reason}});
  }
  void OptionUnused(const std::string& option, const std::string& reason) override {
    Print(out_, {{"type", "unused-option"}, {"option", option}, {"reason", reason}});
  }

  void Ledger(const LedgerAtExit& ledger) override {
    // The counts are written whether or not the ledger balances.
    Print(out_, {{"type", "ledger"},
                 {"balanced", ledger.balanced},
                 {"live_allocations", ledger.liveAllocations},
                 {"live_bytes", ledger.liveBytes},
                 {"bad_deletes", ledger.badDeletes},
                 {"live_objects", ledger.liveObjects},
                 {"allocations", ledger.allocations},
                 {"failed_allocations", ledger.failedAllocations},
                 {"peak_bytes", ledger.peakBytes}});
  }

 private:
  std::FILE* out_;
  std::string source_;  // the source whose calls are being traced
};

}  // namespace

std::unique_ptr<Report> MakeJsonReport(std::FILE* out) { return std::make_unique<JsonReport>(out); }

}  // namespace app
