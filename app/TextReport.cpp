// The report for people: the job on stdout, and what went wrong on stderr.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Report.h"
#include "discovery/PathText.h"

namespace app {
namespace {

void Out(const std::string& line) { std::fputs((line + "\n").c_str(), stdout); }

// Flushes the report first, so that where both go to one place the lines keep their order.
void Err(const std::string& line) {
  std::fflush(stdout);
  std::fputs(("conduit-host: " + line + "\n").c_str(), stderr);
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string WithoutTrailingSpaces(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string OptionsLine(const RoutedSource& source) {
  std::string origin;
  if (!source.supplier.empty()) {
    origin = "from option supplier " + source.supplier + ", in place of the defaults " +
             Describe(source.defaults);
  } else if (source.askedDefaults && source.defaults.empty()) {
    origin = "the provider has no defaults";
  } else if (source.askedDefaults) {
    origin = std::string("the provider's defaults") +
             (source.suppliersSkipped ? ", suppliers skipped" : "");
  }
  return "  options:  " + (source.options.empty() ? "none" : Describe(source.options)) +
         (origin.empty() ? "" : " (" + origin + ")");
}

void PrintResult(const Result& result) {
  switch (result.kind) {
    case Result::Kind::kNothing:
      Out("  result:   nothing");
      return;
    case Result::Kind::kOther:
      Out("  result:   an object that is not an attribute list");
      return;
    case Result::Kind::kAttributes:
      break;
  }
  Out("  result:   " + Plural(result.attributes.size(), "attribute", "attributes"));
  for (const Attribute& attribute : result.attributes) {
    Out("              " + attribute.name + " = \"" + attribute.value + "\"" +
        (attribute.uri.empty() ? "" : "  {" + attribute.uri + "}"));
  }
}

// One row a provider, in the broker's order, with columns as wide as their widest cell.
void PrintRanking(const std::vector<RankedProvider>& ranking) {
  struct Row {
    std::string provider, priority, asked, answer, declined;
  };
  std::vector<Row> rows{{"provider", "priority", "asked", "answer", "why declined"}};
  for (const RankedProvider& ranked : ranking) {
    const bool saidNo = ranked.asked && !ranked.took;
    rows.push_back({ranked.name, std::to_string(ranked.priority), ranked.asked ? "yes" : "no",
                    !ranked.asked ? "-"
                    : ranked.took ? "yes"
                                  : "no",
                    saidNo && ranked.declined.empty() ? "no reason given" : ranked.declined});
  }
  std::size_t provider = 0, priority = 0, asked = 0, answer = 0;
  for (const Row& row : rows) {
    provider = std::max(provider, row.provider.size());
    priority = std::max(priority, row.priority.size());
    asked = std::max(asked, row.asked.size());
    answer = std::max(answer, row.answer.size());
  }
  Out("  ranking:");
  for (const Row& row : rows) {
    Out(WithoutTrailingSpaces(
        "    " + Padded(row.provider, provider) + "  " + RightAligned(row.priority, priority) +
        "  " + Padded(row.asked, asked) + "  " + Padded(row.answer, answer) + "  " + row.declined));
  }
}

class TextReport final : public Report {
 public:
  void PlugInFolder(const std::string& folder) override { Out("Plug-ins in " + folder + ":"); }
  void PlugInFolderUnreadable(const std::string& folder, const std::string& reason) override {
    Err("cannot read the plug-in folder " + folder + ": " + reason);
  }
  void PlugInsJoined(const std::vector<JoinedPlugIn>& plugIns) override {
    for (const JoinedPlugIn& plugIn : plugIns) {
      char line[512];
      std::snprintf(line, sizeof line, "  %-28s plug-in %u, %s, %s",
                    PathToUtf8(PathFromUtf8(plugIn.path).filename()).c_str(), plugIn.id,
                    Plural(plugIn.implementations, "implementation", "implementations").c_str(),
                    Plural(plugIn.classes, "class", "classes").c_str());
      Out(line);
    }
    if (plugIns.empty()) Out("  none");
  }
  void LeftOut(const LeftOutModule& module) override {
    Err("left out " + module.path + ": " + module.reason);
  }
  void Warning(const std::string& message) override { Err("warning: " + message); }
  void Failure(const std::string& message) override { Err(message); }

  void SourceBegins(const std::string& name, int32 bytes) override {
    Out("\n" + name + " (" + std::to_string(bytes) + " bytes)");
  }
  void Call(const TracedCall& call) override {
    Out(std::string("    | ") + (call.caller.empty() ? "" : "  (" + call.caller + ") ") +
        call.subject + ": " + call.call + (call.answer ? " -> " + *call.answer : ""));
  }
  void SourceRouted(const RoutedSource& source) override {
    if (source.provider.empty()) {
      Out("  provider: none took it");
    } else {
      Out("  provider: " + source.provider + (source.ran ? "" : " (stopped before it ran)"));
      Out(OptionsLine(source));
      if (source.error) {
        Out("  error:    " + (source.error->message.empty()
                                  ? "the global error code is " + std::to_string(source.error->code)
                                  : source.error->message));
      }
      PrintResult(source.result);
    }
    if (source.ranking) PrintRanking(*source.ranking);
  }
  void SourceUnreadable(const std::string& name, const std::string& reason) override {
    Err("cannot read " + name + ": " + reason);
  }

  void Ledger(const LedgerAtExit& ledger) override {
    Out(std::string("\nHost ledger at exit: ") + (ledger.balanced ? "balanced" : "NOT balanced") +
        " (" + ledger.description + ")");
  }
};

}  // namespace

std::unique_ptr<Report> MakeTextReport() { return std::make_unique<TextReport>(); }

}  // namespace app
