/*
 * Runs a plug-in module inside a host session of its own and turns what goes wrong into findings.
 * Load reads the metadata, brings up the Conduit module, then opens, starts and registers the
 * module under validation, and defines its classes last; Unload goes back through plug-in, session
 * and code, in that order. Calls on the module's plug-in object pass through Call, which joins the
 * watchdog, the protocol, the records of dead objects and the ledger's count of failed
 * allocations. LedgerMark and ReferenceWatch keep counts from before a call to compare after it,
 * and CheckResult judges a returned pointer by its address.
 */
#include "validate/Bench.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <string_view>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "conduit/Ids.h"
#include "discovery/PathText.h"
#include "host/application/EmbeddedMetadata.h"
#include "host/application/Ledger.h"
#include "validate/Checks.h"
#include "validate/LiveObjects.h"
#include "validate/Threads.h"

namespace app::validate {
namespace {

// The plug-in IDs that the bench gives: the Conduit module, and the module under validation.
constexpr PlugInID kConduitPlugIn = 1;
constexpr PlugInID kModulePlugIn = 2;

// The status of a child that a finding ended; the parent reads the finding, not the status.
constexpr int kEndedByFinding = 4;

std::string TypeName(const std::type_info& type) {
#if defined(__GNUG__)
  int status = 0;
  // With nil for the buffer, __cxa_demangle allocates the name with malloc: it has to be copied
  // into a string and then freed. When demangling fails, the raw name at the end of the function
  // serves instead.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) {
    std::string name = demangled;
    std::free(demangled);
    return name;
  }
#endif
#if defined(_MSC_VER)
  // The Microsoft ABI's names start with what the type is: "class std::runtime_error".
  const std::string_view name = type.name();
  for (const std::string_view kind : {"class ", "struct ", "union ", "enum "}) {
    if (name.substr(0, kind.size()) == kind) return std::string(name.substr(kind.size()));
  }
#endif
  return type.name();
}

// Left passes differences, so `count` may be negative: -1 gives "-1 block", 0 gives "0 blocks".
std::string Plural(int64 count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 || count == -1 ? one : many);
}

std::optional<PlugInMetadata> ReadMetadata(const std::string& path, std::string& error) {
  std::string bytes;
  if (!host::ReadEmbeddedMetadata(path, bytes, error)) return std::nullopt;
  return ParsePlugInMetadata(bytes, error);
}

// Compares the files themselves, not the spelling of the paths, so a relative and an absolute path
// to one file match. With the error code the call does not throw: a path that cannot be examined
// counts as another file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code failed;
  return std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), failed);
}

}  // namespace

LedgerMark::LedgerMark() noexcept
    : blocks(host::Ledger::LiveAllocations()),
      bytes(host::Ledger::LiveBytes()),
      objects(host::Ledger::LiveObjects()),
      badDeletes(host::Ledger::BadDeletes()) {}

// Takes a second mark and describes the differences. From 10 blocks of 100 bytes in all to 12 of
// 148 it says "2 blocks (48 bytes) of host memory". Blocks and bytes are tested together, so one
// block freed and a larger one kept still shows, as "0 blocks" with the extra bytes.
std::string LedgerMark::Left() const {
  const LedgerMark now;
  std::vector<std::string> parts;
  if (now.blocks != blocks || now.bytes != bytes) {
    parts.push_back(Plural(now.blocks - blocks, "block", "blocks") + " (" +
                    Plural(now.bytes - bytes, "byte", "bytes") + ") of host memory");
  }
  if (now.objects != objects) {
    parts.push_back(Plural(now.objects - objects, "host object", "host objects"));
  }
  if (now.badDeletes != badDeletes) {
    parts.push_back(Plural(now.badDeletes - badDeletes, "bad delete", "bad deletes") +
                    " (a block freed with the wrong size, twice, or not the host's)");
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " and ") + part;
  return text;
}

void ReferenceWatch::Watch(std::string name, std::function<int32()> count, const void* object) {
  // Read before the next line moves `count` away. The object must be alive here, since its count
  // is read at once.
  const int32 before = count();
  watched_.push_back({std::move(name), std::move(count), before, object});
}

// Asks the ledger by address alone and leaves `count` uncalled, because that would read an object
// that may be gone.
std::vector<std::string> ReferenceWatch::Destroyed() const {
  std::vector<std::string> destroyed;
  for (const Watched& watched : watched_) {
    if (!host::Ledger::IsLiveObject(watched.object)) destroyed.push_back(watched.name);
  }
  return destroyed;
}

// A nil object is skipped, so callers can pass an optional one. The lambda holds a plain pointer:
// a counted one would itself change the count being watched.
void ReferenceWatch::Watch(std::string name, const host::HostObject* object) {
  if (!object) return;
  watched_.push_back(
      {std::move(name), [object] { return object->GetRefCount(); }, object->GetRefCount(), object});
}

std::vector<std::string> ReferenceWatch::Changes(const void* result) const {
  std::vector<std::string> changes;
  for (const Watched& watched : watched_) {
    // A destroyed object's count is garbage: Destroyed tells of it.
    if (!host::Ledger::IsLiveObject(watched.object)) continue;
    // The comparison subtracts 1 when the watched object is the result. With 2 before and 3 now, a
    // returned source gives 3 - 2 - 1 = 0, no change; the same counts without it give "left 1 more
    // reference". A returned source still at 2 gives -1: the caller got no reference of its own.
    const int32 change = watched.count() - watched.before - (result && result == watched.object);
    if (change > 0) {
      changes.push_back("left " + Plural(change, "more reference", "more references") + " on " +
                        watched.name);
    } else if (change < 0) {
      changes.push_back("released " + Plural(-change, "reference", "references") + " of " +
                        watched.name + " that it did not own");
    }
  }
  return changes;
}

std::string CheckResult(const IHostUnknown* result, const std::vector<const void*>& known,
                        const host::HostObject** owner) {
  *owner = nullptr;
  // Nil and the validator's own objects pass with `*owner` left nil, which tells HeldResults to
  // skip its checks of life and count for them.
  if (!result || std::find(known.begin(), known.end(), result) != known.end()) return "";
  // The assignment is meant: a live object passes and its owner goes to the caller.
  if ((*owner = LiveObjects::Find(result))) return "";
  // Call forgets earlier deaths when an outermost call begins, so a match here means a death since
  // then, not an old object that once had this address.
  if (LiveObjects::Died(result)) {
    return "handed out a result whose object was destroyed before the call returned: the result "
           "carried no reference for the caller";
  }
  return "handed out a result that is not an object of the host's object model (make results "
         "with the object model's CreateObject)";
}

Bench::Bench(const ValidateLine& line, Protocol& protocol, Watchdog& watchdog)
    : line_(line), protocol_(protocol), watchdog_(watchdog) {
  // Comes before any class is defined, because DefineClasses gives each one a witness part. `line`
  // is kept by reference and must outlive the bench.
  LiveObjects::RegisterWitness(session_.GetObjectModel());
}

// After an explicit Unload the pointers are nil already, so this second run skips both Shutdown
// calls and counts no threads.
Bench::~Bench() { Unload(); }

void Bench::WatchHost(ReferenceWatch& watch) const {
  const host::HostSession* session = &session_.Get();
  const host::ObjectModel* model = &session->GetObjectModel();
  const host::ServiceRegistry* registry = &session->GetServiceRegistry();
  watch.Watch(
      "the session", [session] { return session->GetRefCount(); }, session);
  watch.Watch(
      "the object model", [model] { return model->GetRefCount(); }, model);
  watch.Watch(
      "the service registry", [registry] { return registry->GetRefCount(); }, registry);
}

// Runs `call` under the watchdog and sorts its end into the three values of Thrown; kOther means
// that a finding has been reported here. Calls may nest: when a broker call makes an object
// through Make, the inner one finds `depth_` at 1, is not outermost, and leaves the records of the
// dead and the name of the running call to the outer one.
Thrown Bench::Call(const std::string& what, const std::function<void()>& call, bool tell) {
  if (tell) protocol_.Step(what);
  const Watchdog::Guard guard(watchdog_, what);
  // What died during this call is what a result of it may point into.
  const bool outermost = depth_ == 0;
  if (outermost) {
    LiveObjects::ForgetTheDead();
    LiveObjects::During(&what);
  }
  // Declared outside the try block, so its destructor runs when Call returns, after a catch clause
  // has reported its finding: the parent hears of the finding first and of the return second.
  struct Depth {
    int& depth;
    bool outermost;
    Protocol& protocol;
    Depth(int& d, bool o, Protocol& p) : depth(++d), outermost(o), protocol(p) {}
    ~Depth() {
      --depth;
      if (!outermost) return;
      LiveObjects::During(nullptr);
      protocol.Returned();
    }
  } const inside(depth_, outermost, protocol_);
  // Tells a real shortage from a pretended one: a std::bad_alloc with the count gone from 3 to 4
  // is kBadAlloc, with the count still 3 it is a finding.
  const int64 failedBefore = host::Ledger::FailedAllocations();
  // The object that the checks call was destroyed by a release that no one owned.
  const auto endIfTheSubjectDied = [&] {
    // A nested call stops at the first test and does not take the death, so the outermost call
    // still finds it. This runs in each catch clause as well, since a call can destroy the subject
    // and then throw.
    if (!outermost || !LiveObjects::TakeSubjectDeath()) return;
    EndWith(what +
            " released the last reference of its own object, which it did not own: its own "
            "object was destroyed, and the validation cannot go on without it");
  };
  try {
    call();
    endIfTheSubjectDied();
    return Thrown::kNothing;
  } catch (const std::bad_alloc& thrown) {
    endIfTheSubjectDied();
    if (host::Ledger::FailedAllocations() != failedBefore) return Thrown::kBadAlloc;
    Find(what + " threw " + TypeName(typeid(thrown)) +
         " with no host allocation failing: a refusal dressed as out-of-memory reaches the "
         "host as an exception (decline with nil or false, and the error code for a reason)");
  } catch (const std::exception& thrown) {
    endIfTheSubjectDied();
    Find(what + " threw " + TypeName(typeid(thrown)) + " (\"" + thrown.what() +
         "\"): only std::bad_alloc may leave a plug-in");
  } catch (...) {
    endIfTheSubjectDied();
    Find(what +
         " threw something that is not a std::exception: only std::bad_alloc may leave a "
         "plug-in");
  }
  return Thrown::kOther;
}

void Bench::EndWith(const std::string& seen) {
  protocol_.ReportFinal(seen);
  Protocol::EndNow(kEndedByFinding);
}

void Bench::DefineClasses(const PlugInMetadata& metadata) {
  for (const ClassMetadata& type : metadata.classes) {
    session_.GetObjectModel().DefineClass(type.id, LiveObjects::Witnessed(type.definition));
    // When several classes have the broker role, the one defined last is the one MakeBroker uses.
    if (type.role == Role::kBroker) broker_ = type.id;
  }
}

bool Bench::LoadConduit() {
  if (SameFile(line_.conduit, ModulePath())) return true;  // it is the module under validation
  std::string error;
  const auto metadata = ReadMetadata(line_.conduit, error);
  if (metadata) conduit_ = host::PlugInModule::Open(line_.conduit, error);
  IPlugIn* plugIn = conduit_ ? conduit_->GetPlugIn() : nullptr;
  if (!plugIn) {
    Find("the Conduit module " + line_.conduit +
         " cannot be used: " + (error.empty() ? "its GetPlugIn answered nil" : error));
    // Unload calls Shutdown through GetPlugIn of any module still held here, so one that answered
    // nil must not stay.
    conduit_.reset();
    return false;
  }
  plugIn->SetPlugInID(kConduitPlugIn);
  plugIn->Startup();
  plugIn->RegisterImplementations(kConduitPlugIn);
  // Follows RegisterImplementations, so the implementations that the classes bind are registered
  // by the time they are defined.
  DefineClasses(*metadata);
  return true;
}

bool Bench::Load(bool checkPlugInObject) {
  // Taken before either module is opened: Unload counts the threads that are not in this list.
  threadsBeforeLoading_ = Threads::All();
  std::string error;
  const auto metadata = ReadMetadata(ModulePath(), error);
  if (!metadata) {
    Find("its metadata cannot be used: " + error);
    return false;
  }
  metadata_ = *metadata;
  const bool isConduit = SameFile(line_.conduit, ModulePath());
  // Its classes would take the place of the Conduit module's, or of the validator's witness.
  const std::vector<std::string> claims =
      isConduit ? std::vector<std::string>{} : ReservedIdClaims(metadata_);
  // Reports all the claims before giving up, so one run shows the whole list.
  for (const std::string& claim : claims) Find(claim);
  if (!claims.empty()) return false;
  // Its calls through the interface of a role that is not its own would call what it is not.
  for (const ClassMetadata& type : metadata_.classes) {
    const std::vector<std::string> mismatches = RoleMismatches(type);
    for (const std::string& mismatch : mismatches) Find(mismatch);
    // Only this class is set aside: loading goes on, and Usable answers false for it.
    if (!mismatches.empty()) unusable_.insert(type.id);
  }
  if (!LoadConduit()) return false;

  protocol_.Step("loading the module");
  module_ = host::PlugInModule::Open(ModulePath(), error);
  if (!module_) {
    // The finding names the module already.
    const std::string prefix = "cannot load plug-in " + ModulePath() + ": ";
    if (error.starts_with(prefix)) error.erase(0, prefix.size());
    Find("it cannot be loaded: " + error);
    return false;
  }
  if (Call("GetPlugIn", [&] { plugIn_ = module_->GetPlugIn(); }) != Thrown::kNothing) return false;
  if (!plugIn_) {
    Find("its GetPlugIn answered nil");
    return false;
  }
  IPlugIn* again = nullptr;
  if (checkPlugInObject &&
      Call("GetPlugIn, again", [&] { again = module_->GetPlugIn(); }) == Thrown::kNothing &&
      again != plugIn_) {
    Find("its GetPlugIn answered another object at its second call: the host keeps one");
  }

  bool16 started = kFalse;
  if (Call("SetPlugInID and Startup", [&] {
        plugIn_->SetPlugInID(kModulePlugIn);
        started = plugIn_->Startup();
      }) != Thrown::kNothing) {
    return false;
  }
  if (!started) {
    Find("its Startup answered false");
    return false;
  }
  // Set only once Startup has answered true, because Unload calls Shutdown only for a module that
  // started.
  started_ = true;
  // Marks where the module's own registrations begin: with 5 before and 8 after, the entries 5 to
  // 7 are its own.
  const std::size_t before = session_.GetObjectModel().GetRegistrations().size();
  if (Call("RegisterImplementations",
           [&] { plugIn_->RegisterImplementations(plugIn_->GetPlugInID()); }) != Thrown::kNothing) {
    return false;
  }
  const auto& registrations = session_.GetObjectModel().GetRegistrations();
  std::vector<ImplementationID> registered;
  for (std::size_t i = before; i < registrations.size(); ++i) {
    registered.push_back(registrations[i].implementation);
    if (const std::string claim = ReservedRegistration(registered.back());
        !claim.empty() && !isConduit) {
      Find(claim);
    }
  }
  // A missing implementation does not stop the loop, so each unmet binding gets its finding. The
  // classes are defined even then, but Load answers false.
  bool complete = true;
  for (const ClassMetadata& type : metadata_.classes) {
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      if (std::find(registered.begin(), registered.end(), binding.implementation) ==
          registered.end()) {
        Find(DescribeClass(type) + " binds " + HexID(binding.interface) +
             " to the implementation " + HexID(binding.implementation) +
             ", which the module did not register");
        complete = false;
      }
    }
  }
  DefineClasses(metadata_);
  return complete;
}

// The order matters: Shutdown needs the session, the session's end may still run plug-in code, and
// only then can the code go. It also copes with a Load that stopped halfway, since each part is
// tested before use.
void Bench::Unload() {
  if (plugIn_ && started_) Call("Shutdown", [&] { plugIn_->Shutdown(); });
  started_ = false;
  plugIn_ = nullptr;
  session_.End();
  // A thread of the plug-in's that runs on would run into code that the unload takes away.
  std::size_t left = 0;
  for (const Threads::Id thread : Threads::All()) {
    // Adds 1 for each thread that is not in the earlier list, and 0 when no module is open. With
    // threads 10 and 11 before and 10, 11 and 14 now, `left` is 1.
    left += module_ && std::find(threadsBeforeLoading_.begin(), threadsBeforeLoading_.end(),
                                 thread) == threadsBeforeLoading_.end();
  }
  if (left > 0) {
    Find("Shutdown and the end of the session left " + std::to_string(left) + " thread" +
         (left == 1 ? "" : "s") +
         " of the plug-in's running: unloaded, the module would take their code away under "
         "them, so the validator leaves it loaded");
    (void)module_.release();
  }
  // Does nothing after the release above, which gave up the pointer without closing the module.
  module_.reset();
  // The Conduit module goes after the module under validation. GetPlugIn is not tested for nil
  // because LoadConduit keeps only a module that answered one.
  if (conduit_) conduit_->GetPlugIn()->Shutdown();
  conduit_.reset();
}

host::InterfacePtr<host::HostObject> Bench::Make(ClassID type) {
  const host::HostObjectClass* definition = session_.GetObjectModel().FindClass(type);
  if (!definition) return nullptr;
  // The implementations' Create functions and constructors are plug-in code too.
  host::InterfacePtr<host::HostObject> object;
  // If Create throws, the assignment does not happen and `object` stays nil, so the caller sees
  // nil for an unknown class, a refusal and an exception alike. The step is not told to the
  // parent, but the watchdog still names it.
  Call(
      "making an object of class " + HexID(type) + " (\"" + definition->name + "\")",
      [&] { object = host::HostObject::Create(session_.GetObjectModel(), *definition); }, false);
  return object;
}

host::InterfacePtr<host::HostObject> Bench::MakeBroker() {
  return broker_ ? Make(broker_) : nullptr;
}

}  // namespace app::validate
