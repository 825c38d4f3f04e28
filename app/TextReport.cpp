// The report for people: the job on stdout, and what went wrong on stderr.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Report.h"
#include "discovery/PathText.h"

namespace app {
namespace {

// A line as it is printed: a line break or another control character in it came from a plug-in
// (a value, a name, a reason), and is shown escaped, so that no plug-in can make a line that
// passes for one of the report's.
std::string OneLine(const std::string& line) {
  std::string shown;
  for (const char c : line) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character below 0x20. The unsigned value keeps such bytes as they are.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if ((code < 0x20 && c != '\t') || code == 0x7F) {
      // An escape takes four characters and the terminator, so it fits: the byte 0x1B becomes
      // \x1B. Tabs are let through.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The report's two streams: the job, and what went wrong. Each line is flushed as it is
// written, so that where both streams go to one place the lines keep their order.
struct Lines {
  std::FILE* out;
  std::FILE* err;

  void Out(const std::string& line) const {
    // The line break is added after the escaping, or it would be escaped itself.
    std::fputs((OneLine(line) + "\n").c_str(), out);
    std::fflush(out);
  }
  void Blank() const { Out(""); }
  void Err(const std::string& line) const {
    std::fputs(("conduit-host: " + OneLine(line) + "\n").c_str(), err);
    std::fflush(err);
  }
};

// Only a count of 1 takes the singular, so an empty list reads "0 classes".
std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Padded(std::string text, std::size_t width) {
  // The max keeps resize from cutting a text that is longer than the width. Widths here count
  // bytes.
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  // The sizes are unsigned, so the comparison comes before the subtraction, which would otherwise
  // wrap round for a text wider than the column. "5" in a column of 8 gets seven spaces before it.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string WithoutTrailingSpaces(std::string line) {
  // For a line of nothing but spaces the search gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string OptionsLine(const RoutedSource& source) {
  std::string origin;
  // The supplier is tested first, because the defaults that it replaced may be filled as well.
  // Without a supplier and without a question for defaults, the origin stays empty and the line
  // ends after the options. With defaults a="1" and suppliers skipped, it ends in {a="1"} (the
  // provider's defaults, suppliers skipped).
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

void PrintResult(const Lines& lines, const Result& result) {
  switch (result.kind) {
    case Result::Kind::kNothing:
      lines.Out("  result:   nothing");
      return;
    case Result::Kind::kOther:
      lines.Out("  result:   an object that is not an attribute list");
      return;
    // Only this kind goes on to the list below. An empty list prints "0 attributes", which differs
    // from "nothing".
    case Result::Kind::kAttributes:
      break;
  }
  lines.Out("  result:   " + Plural(result.attributes.size(), "attribute", "attributes"));
  for (const Attribute& attribute : result.attributes) {
    lines.Out("              " + attribute.name + " = \"" + attribute.value + "\"" +
              (attribute.uri.empty() ? "" : "  {" + attribute.uri + "}"));
  }
}

// One row a provider, in the broker's order, with columns as wide as their widest cell.
void PrintRanking(const Lines& lines, const std::vector<RankedProvider>& ranking) {
  struct Row {
    std::string provider, priority, asked, answer, declined;
  };
  // The headings are the first row, so they count towards the widths: the priority column is at
  // least 8 wide even when its numbers have one digit.
  std::vector<Row> rows{{"provider", "priority", "asked", "answer", "why declined"}};
  for (const RankedProvider& ranked : ranking) {
    // Only a provider that was asked and said no gets "no reason given". One that took the source
    // may still carry a reason, for giving nothing afterwards, and that is shown unchanged.
    const bool saidNo = ranked.asked && !ranked.took;
    rows.push_back({ranked.name, std::to_string(ranked.priority), ranked.asked ? "yes" : "no",
                    !ranked.asked ? "-"
                    : ranked.took ? "yes"
                                  : "no",
                    saidNo && ranked.declined.empty() ? "no reason given" : ranked.declined});
  }
  // The last column needs no width, since nothing follows it.
  std::size_t provider = 0, priority = 0, asked = 0, answer = 0;
  for (const Row& row : rows) {
    provider = std::max(provider, row.provider.size());
    priority = std::max(priority, row.priority.size());
    asked = std::max(asked, row.asked.size());
    answer = std::max(answer, row.answer.size());
  }
  lines.Out("  ranking:");
  for (const Row& row : rows) {
    // A row with an empty last cell would otherwise end in padding.
    lines.Out(WithoutTrailingSpaces(
        "    " + Padded(row.provider, provider) + "  " + RightAligned(row.priority, priority) +
        "  " + Padded(row.asked, asked) + "  " + Padded(row.answer, answer) + "  " + row.declined));
  }
}

// Writes each finding as soon as it is reported and keeps nothing between calls but the two
// borrowed streams, which it does not close.
class TextReport final : public Report {
 public:
  explicit TextReport(Lines lines) : lines_(lines) {}

  void PlugInFolder(const std::string& folder) override {
    lines_.Out("Plug-ins in " + folder + ":");
  }
  void PlugInFolderUnreadable(const std::string& folder, const std::string& reason) override {
    lines_.Err("cannot read the plug-in folder " + folder + ": " + reason);
  }
  void PlugInsJoined(const std::vector<JoinedPlugIn>& plugIns) override {
    for (const JoinedPlugIn& plugIn : plugIns) {
      char line[512];
      // The file name is padded to 28 characters but not cut there. snprintf cuts the whole line
      // at 511, so a long name can push out the counts.
      std::snprintf(line, sizeof line, "  %-28s plug-in %u, %s, %s",
                    PathToUtf8(PathFromUtf8(plugIn.path).filename()).c_str(), plugIn.id,
                    Plural(plugIn.implementations, "implementation", "implementations").c_str(),
                    Plural(plugIn.classes, "class", "classes").c_str());
      lines_.Out(line);
    }
    if (plugIns.empty()) lines_.Out("  none");
  }
  void LeftOut(const LeftOutModule& module) override {
    lines_.Err("left out " + module.path + ": " + module.reason);
  }
  void Warning(const std::string& message) override { lines_.Err("warning: " + message); }
  void Failure(const std::string& message) override { lines_.Err(message); }

  void SourceBegins(const std::string& name, int32 bytes) override {
    lines_.Blank();
    lines_.Out(name + " (" + std::to_string(bytes) + " bytes)");
  }
  void Call(const TracedCall& call) override {
    // A call made while a plug-in object was being called is indented further and names that
    // object: "    |   (caller) subject: call -> answer". An answer that is present but empty
    // still prints the arrow.
    lines_.Out(std::string("    | ") + (call.caller.empty() ? "" : "  (" + call.caller + ") ") +
               call.subject + ": " + call.call + (call.answer ? " -> " + *call.answer : ""));
  }
  void SourceRouted(const RoutedSource& source) override {
    // Without a taker there are no options, error or result to show, but the ranking below is
    // still printed, as it tells who declined and why.
    if (source.provider.empty()) {
      lines_.Out("  provider: none took it");
    } else {
      lines_.Out("  provider: " + source.provider + (source.ran ? "" : " (stopped before it ran)"));
      lines_.Out(OptionsLine(source));
      // An error does not replace the result: both are printed, since a provider can set the code
      // and still hand something back.
      if (source.error) {
        lines_.Out("  error:    " +
                   (source.error->message.empty()
                        ? "the global error code is " + std::to_string(source.error->code)
                        : source.error->message));
      }
      PrintResult(lines_, source.result);
    }
    if (source.ranking) PrintRanking(lines_, *source.ranking);
  }
  void SourceUnreadable(const std::string& name, const std::string& reason) override {
    lines_.Err("cannot read " + name + ": " + reason);
  }
  void OptionUnused(const std::string& option, const std::string& reason) override {
    lines_.Err("--option " + option + " reached no provider: " + reason);
  }

  void Ledger(const LedgerAtExit& ledger) override {
    lines_.Blank();
    lines_.Out(std::string("Host ledger at exit: ") +
               (ledger.balanced ? "balanced" : "NOT balanced") + " (" + ledger.description + ")");
  }

 private:
  Lines lines_;
};

}  // namespace

std::unique_ptr<Report> MakeTextReport(std::FILE* out, std::FILE* err) {
  return std::make_unique<TextReport>(Lines{out, err});
}

}  // namespace app
