#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Routing.h"
#include "discovery/Discovery.h"
#include "host/Types.h"

namespace app {

// A module loaded into the host's process, started and registered.
struct JoinedPlugIn {
  std::string path;
  PlugInID id = 0;
  std::size_t implementations = 0;
  std::size_t classes = 0;
};

// One call that the host saw while the broker worked on a source (--trace).
struct TracedCall {
  std::string caller;   // the plug-in object being called meanwhile; empty for the broker's own
  std::string subject;  // who was called: a provider or supplier, the registry, a stream ...
  std::string call;     // what was asked, or what happened
  std::optional<std::string> answer;
};

// A provider in the broker's order, as --explain shows it.
struct RankedProvider {
  std::string name;
  int32 priority = 0;
  bool asked = false;  // whether the broker asked it to take the source
  bool took = false;   // its answer, when it was asked
  // Why it said no, or why it gave nothing after it took the source, when it said; empty else.
  std::string declined;
};

struct Attribute {
  std::string name;   // the qualified name
  std::string value;  // as a string
  std::string uri;    // empty without a namespace
};

// What the broker's Process handed back.
struct Result {
  enum class Kind { kNothing, kAttributes, kOther };
  Kind kind = Kind::kNothing;
  std::vector<Attribute> attributes;
};

// One source after the broker's Process.
struct RoutedSource {
  std::string name;
  int32 bytes = 0;
  std::string provider;  // the one that took it; empty when none did
  bool ran = false;      // its work ran; it did not when the broker stopped after the options
  bool askedDefaults = false;
  Options defaults;      // the provider's default options, when it was asked for them
  std::string supplier;  // the option supplier that replaced them; empty when none did
  bool suppliersSkipped = false;
  Options options;                   // what the provider got
  std::optional<GlobalError> error;  // the global error code, when it was set at the end
  Result result;
  std::optional<std::vector<RankedProvider>> ranking;  // with --explain
};

struct LedgerAtExit {
  bool balanced = false;
  int64 liveAllocations = 0;
  int64 liveBytes = 0;
  int64 peakBytes = 0;
  int64 badDeletes = 0;
  int64 liveObjects = 0;
  int64 allocations = 0;
  int64 failedAllocations = 0;
  std::string description;  // every count in one line
};

// Where the job's findings go, in the order they happen: text for people (stdout, and stderr
// for what went wrong), or JSON lines for scripts (stdout only).
class Report {
 public:
  virtual ~Report() = default;

  virtual void PlugInFolder(const std::string& folder) = 0;
  virtual void PlugInFolderUnreadable(const std::string& folder, const std::string& reason) = 0;
  virtual void PlugInsJoined(const std::vector<JoinedPlugIn>& plugIns) = 0;
  virtual void LeftOut(const LeftOutModule& module) = 0;
  virtual void Warning(const std::string& message) = 0;
  // Something that fails the job and is not about one source or module.
  virtual void Failure(const std::string& message) = 0;

  virtual void SourceBegins(const std::string& name, int32 bytes) = 0;
  virtual void Call(const TracedCall& call) = 0;
  virtual void SourceRouted(const RoutedSource& source) = 0;
  virtual void SourceUnreadable(const std::string& name, const std::string& reason) = 0;
  // An --option value that no provider got, once every source was routed.
  virtual void OptionUnused(const std::string& option, const std::string& reason) = 0;

  virtual void Ledger(const LedgerAtExit& ledger) = 0;
};

// Each line is written whole and flushed, so that what a crash leaves is whole lines. The
// streams are borrowed: they outlive the report.
std::unique_ptr<Report> MakeTextReport(std::FILE* out, std::FILE* err);
std::unique_ptr<Report> MakeJsonReport(std::FILE* out);

}  // namespace app
