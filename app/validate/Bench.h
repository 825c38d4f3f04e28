#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "conduit/IConduit.h"
#include "discovery/PlugInMetadata.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/PlugInModule.h"
#include "host/application/ScopedSession.h"
#include "validate/Protocol.h"
#include "validate/ValidateCommand.h"
#include "validate/Watchdog.h"

namespace app::validate {

// How a call into a plug-in ended.
enum class Thrown { kNothing, kBadAlloc, kOther };

// The host's counts at one moment, to tell what a call left behind.
struct LedgerMark {
  LedgerMark() noexcept;
  // Empty when nothing changed since the mark; else e.g. "2 blocks (48 bytes) of host memory".
  std::string Left() const;

  int64 blocks;
  int64 bytes;
  int64 objects;
  int64 badDeletes;
};

// The reference counts of the objects a call may touch, taken before it: after the call each
// must be as it was. A count is read only from an object that the host's ledger knows to live.
class ReferenceWatch {
 public:
  // `object` is the host object whose count `count` reads: what a result that is this object
  // points to, and what the ledger is asked whether it lives.
  void Watch(std::string name, std::function<int32()> count, const void* object);
  void Watch(std::string name, const host::HostObject* object);
  // The changes since Watch, e.g. "left 1 more reference on the source"; `result` (a host
  // object) may carry one more, for the caller.
  std::vector<std::string> Changes(const void* result = nullptr) const;
  // The watched objects that no longer live, e.g. "the context": the call released their last
  // reference, which it did not own.
  std::vector<std::string> Destroyed() const;

 private:
  struct Watched {
    std::string name;
    std::function<int32()> count;
    int32 before;
    const void* object;
  };
  std::vector<Watched> watched_;
};

// The validator's host in the child process: a session of its own, the Conduit module (for the
// broker and the attribute lists that providers make) and the module under validation, loaded
// and registered, and every class of both defined with a witness part (LiveObjects).
class Bench {
 public:
  Bench(const ValidateLine& line, Protocol& protocol, Watchdog& watchdog);
  ~Bench();
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  const ValidateLine& Line() const { return line_; }
  Protocol& Report() { return protocol_; }
  host::HostSession& Session() const { return session_.Get(); }
  // Watches the session, its object model and its service registry.
  void WatchHost(ReferenceWatch& watch) const;

  // Loads the Conduit module and the module under validation and registers both; reports what
  // keeps the module from loading, and answers whether it loaded.
  bool Load(bool checkPlugInObject);
  IPlugIn* PlugIn() const { return plugIn_; }
  const PlugInMetadata& Metadata() const { return metadata_; }
  // Whether the checks of its role may call an object of `type`: not when its metadata binds
  // the interface of another role (Load reported it).
  bool Usable(const ClassMetadata& type) const { return !unusable_.count(type.id); }
  const std::string& ModulePath() const { return line_.modules.front(); }
  // Shuts the module down, ends the session and unloads both modules.
  void Unload();

  // A new object of a class of the module or of the Conduit module; nil when it cannot be made.
  host::InterfacePtr<host::HostObject> Make(ClassID type);
  // A new broker, listed nowhere; nil without the Conduit module.
  host::InterfacePtr<host::HostObject> MakeBroker();

  // Makes one call into a plug-in: tells the parent (unless `tell` is false, for calls too many
  // to tell), watches for a hang, and reports any exception but std::bad_alloc as a finding of
  // the running check.
  // A std::bad_alloc counts only when a host allocation failed during the call: one thrown with
  // memory to spare is a refusal dressed as out-of-memory, and a finding.
  Thrown Call(const std::string& what, const std::function<void()>& call, bool tell = true);
  // Reports a finding of the running check.
  void Find(const std::string& seen) { protocol_.Report(seen); }
  // Reports a finding after which the validator cannot go on (a plug-in destroyed what the
  // bench holds), and ends the child.
  [[noreturn]] void EndWith(const std::string& seen);

 private:
  bool LoadConduit();
  void DefineClasses(const PlugInMetadata& metadata);

  const ValidateLine& line_;
  Protocol& protocol_;
  Watchdog& watchdog_;
  host::ScopedSession session_;
  std::unique_ptr<host::PlugInModule> conduit_;
  std::unique_ptr<host::PlugInModule> module_;
  IPlugIn* plugIn_ = nullptr;
  bool started_ = false;
  PlugInMetadata metadata_;
  std::set<ClassID> unusable_;
  std::vector<std::uint64_t> threadsBeforeLoading_;
  ClassID broker_ = 0;
  int depth_ = 0;  // of the calls under way: an object made during a broker call is part of it
};

// A result of a call, checked without touching it: nil, the source or another object that the
// validator made (`known`), or a live object of the model. Empty when it is one of those; else
// what is wrong with it. `*owner` receives the live object of the model.
std::string CheckResult(const IHostUnknown* result, const std::vector<const void*>& known,
                        const host::HostObject** owner);

}  // namespace app::validate
