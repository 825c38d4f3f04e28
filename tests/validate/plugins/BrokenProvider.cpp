// A provider that takes every source and counts its bytes into an attribute list, built once per
// fault that the validator must catch: the fault is chosen by a definition, the IDs by
// TEST_BLOCK (class TEST_BLOCK00, implementations TEST_BLOCK01 and TEST_BLOCK02). Each fault is
// one mistake that a plug-in's author may make; without one, the provider keeps the contract.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/ErrorUtils.h"
#include "host/FixedServiceProvider.h"
#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

// The attribute is GCC's and Clang's; MSVC has no such checks to turn off.
#if defined(__GNUC__) || defined(__clang__)
#define NO_UNDEFINED_BEHAVIOR_CHECKS __attribute__((no_sanitize("undefined")))
#else
#define NO_UNDEFINED_BEHAVIOR_CHECKS
#endif
#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace {

constexpr ImplementationID kProviderImplementation = (TEST_BLOCK << 8) | 0x01;
constexpr ImplementationID kServiceImplementation = (TEST_BLOCK << 8) | 0x02;

// A real fault, not one that a sanitizer's checks of undefined behaviour stop first.
// The address is read at run time, so the compiler cannot see the store as undefined.
[[maybe_unused]] volatile std::uintptr_t gNowhere = 0;
[[maybe_unused]] NO_UNDEFINED_BEHAVIOR_CHECKS void Crash() {
  *reinterpret_cast<volatile int*>(gNowhere) = 1;
}

host::InterfacePtr<IConduitAttributes> CreateAttributeList() {
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return nullptr;
  auto object = host::InterfacePtr<IHostUnknown>::Adopt(
      objectModel->CreateObject(conduit::kConduitAttributesClass));
  return host::QueryInterfaceAs<IConduitAttributes>(object.get(), conduit::kIID_IConduitAttributes);
}

std::string ReadAll(IHostStream& source) {
#if defined(FAULT_HANG)
  // Waits for a rewind that a stream whose SetPosition fails never gives.
  while (!source.SetPosition(0, kStreamFromStart)) std::this_thread::yield();
#elif defined(FAULT_NO_REWIND)
  // Reads from where the source is: the broker does not rewind it for the provider that takes it.
#else
  source.SetPosition(0, kStreamFromStart);
#endif
  std::string bytes;
  char buffer[4096];
  for (int32 got; (got = source.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

#if defined(FAULT_DEEP_RECURSION)
// How deep the brackets nest, by recursive descent, one frame per level, with no limit.
std::size_t Depth(const std::string& text, std::size_t& at) {
  volatile char frame[64];  // what a real parser keeps per level
  std::size_t deepest = 0;
  while (at < text.size()) {
    const char c = text[at++];
    frame[0] = c;
    if (c == '[' || c == '{' || c == '<' || c == '(') {
      deepest = std::max(deepest, 1 + Depth(text, at));
    } else if (c == ']' || c == '}' || c == '>' || c == ')') {
      break;
    }
  }
  return deepest + static_cast<std::size_t>(frame[0] == '\0');
}
#endif

#if defined(FAULT_FRAGILE_RECORDS)
// Its own format: "REC1" on the first line, then one name=value record a line. A line that is
// not complete yet (the last, without its line end) is left for later.
constexpr char kRecordsMagic[] = "REC1\n";

bool IsRecords(IHostStream& source) {
  if (!source.GetName().ToUTF8().ends_with(".rec")) return false;
  char head[sizeof kRecordsMagic - 1] = {};
  source.SetPosition(0, kStreamFromStart);
  const int32 got = source.Read(head, sizeof head);
  source.SetPosition(0, kStreamFromStart);
  return got == static_cast<int32>(sizeof head) &&
         std::memcmp(head, kRecordsMagic, sizeof head) == 0;
}

// Reads the byte after a record's '=', an address read at run time as in Crash: the author's
// sample always has the '='.
NO_UNDEFINED_BEHAVIOR_CHECKS char ValueStart(const char* equals) {
  return *reinterpret_cast<const volatile char*>(reinterpret_cast<std::uintptr_t>(equals) + 1);
}

std::size_t CountRecords(const std::string& bytes) {
  std::size_t records = 0;
  std::size_t start = bytes.find('\n');
  while (start != std::string::npos) {
    const std::size_t end = bytes.find('\n', start + 1);
    if (end == std::string::npos) break;
    const std::string line = bytes.substr(start + 1, end - start - 1);
    // Every complete line is a record, so it has its '=' (the sample's all have).
    const char* equals = std::strchr(line.c_str(), '=');
    records += ValueStart(equals) != '\0';
    start = end;
  }
  return records;
}
#endif

#if defined(FAULT_STALE_RESULT)
// The last result, to release at the next call, as if this provider owned a reference on it.
const IHostUnknown* gLastResult = nullptr;

// A real call through the stale pointer, not one that a sanitizer's check of the virtual table
// stops first.
NO_UNDEFINED_BEHAVIOR_CHECKS void ReleaseLastResult() {
  if (gLastResult) gLastResult->Release();
}
#endif
#if defined(FAULT_STATIC_STATE)
// Meant to count one source's bytes, and never reset.
std::size_t gBytesSeen = 0;
#endif
#if defined(FAULT_HEAP_LEAK)
// A copy of the last source, for a look in the debugger; the one before it is lost.
char* volatile gLastCopy = nullptr;
#endif

class BrokenProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

#if defined(FAULT_QUERY_EVERY_INTERFACE)
  // Written by hand, answering itself for whatever it is asked.
  IHostUnknown* QueryInterface(InterfaceID) const override {
    AddRef();
    return const_cast<BrokenProvider*>(this);
  }
#elif defined(FAULT_QUERY_WITHOUT_REFERENCE)
  // Answers itself for its own interface, and forgets the reference that goes with it.
  IHostUnknown* QueryInterface(InterfaceID iid) const override {
    if (iid == conduit::kIID_IConduitProvider) return const_cast<BrokenProvider*>(this);
    return ProviderBase::QueryInterface(iid);
  }
#endif

  int32 GetPriority() override {
#if defined(FAULT_UNSTABLE_PRIORITY)
    return ++asked_ % 3;  // changes while the broker sorts
#else
    return 10;
#endif
  }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
#if defined(FAULT_WITHOUT_OPTIONS_THROWS)
    OptionMap defaults;
    defaults.emplace("mode", "count");
    return defaults;
#else
    return {};
#endif
  }
  HostString GetName() override {
#if defined(FAULT_NAME_AFTER_WORK)
    // The kind is known once a source was read.
    return HostString(NameOf(kind_));
#else
    return "broken";
#endif
  }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
#if defined(FAULT_LEAKED_REFERENCE)
    source->AddRef();  // kept "for later", and never released
#endif
#if defined(FAULT_CRASH_ON_EMPTY)
    if (source->GetLength() == 0) Crash();
#endif
#if defined(FAULT_FRAGILE_RECORDS)
    if (!IsRecords(*source)) return kFalse;
#endif
#if defined(FAULT_ERROR_CODE_LEFT)
    // Marks the source as being looked at, and clears the mark only when it declines.
    const HostString looking("still looking at the source");
    ErrorUtils::SetGlobalErrorCode(2, &looking, nullptr, nullptr);
#endif
#if defined(FAULT_CHANGES_DIRECTORY)
    // Goes where it writes its scratch files.
    std::error_code failed;
    std::filesystem::current_path(std::filesystem::temp_directory_path(failed), failed);
#endif
#if defined(FAULT_LEAVES_THREAD) || defined(FAULT_CRASH_IN_THREAD)
    StartWorker();
#endif
    (void)source;
    return kTrue;
  }
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
#if defined(FAULT_WITHOUT_OPTIONS_THROWS)
    return Count(context, source);
#else
    return ProcessWithoutOptions(context, source, nullptr);
#endif
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                      IHostUnknown*) override {
#if defined(FAULT_WITHOUT_OPTIONS_THROWS)
    // Written for the broker's Process with options, which it has by default.
    (void)context, (void)source;
    throw std::logic_error("ProcessWithoutOptions: this provider always has options");
#else
    return Count(context, source);
#endif
  }

#if defined(FAULT_RELEASES_CONTEXT)
  bool16 CanResolve(IHostUnknown*, IHostStream*, IHostUnknown*) override { return kTrue; }
  IHostUnknown* Resolve(IHostUnknown*, IHostStream*, IHostUnknown* resolveContext) override {
    // Done with the context, it lets it go: but the reference was the caller's.
    if (resolveContext) resolveContext->Release();
    return nullptr;
  }
#endif

 private:
  IHostUnknown* Count(IHostUnknown*, IHostStream* source) {
    const std::string bytes = ReadAll(*source);
#if defined(FAULT_THROWS)
    for (const char byte : bytes) {
      if (byte == '\0') throw std::runtime_error("a zero byte");
    }
#endif
#if defined(FAULT_BAD_ALLOC_REFUSAL)
    // Nothing to count is refused, as if memory had run out.
    if (bytes.empty()) throw std::bad_alloc();
#endif
#if defined(FAULT_DEEP_RECURSION)
    std::size_t at = 0;
    const std::size_t depth = Depth(bytes, at);
#endif
#if defined(FAULT_HEAP_LEAK)
    char* copy = new char[bytes.size() + 1];
    std::memcpy(copy, bytes.c_str(), bytes.size() + 1);
    gLastCopy = copy;
#endif
#if defined(FAULT_RELEASES_ITSELF)
    // Lets go of itself once the work is done, as if the broker had added a reference for it.
    Release();
#endif
#if defined(FAULT_SETS_ENVIRONMENT)
    // For the tools it might start.
#if defined(_WIN32)
    _putenv_s("BROKEN_PROVIDER_STATE", "counting");
#else
    setenv("BROKEN_PROVIDER_STATE", "counting", 1);
#endif
#endif
#if defined(FAULT_SLOW_ON_FIRST_USE)
    // Builds what it needs on first use.
    static const bool built = [] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      return true;
    }();
    (void)built;
#endif
#if defined(FAULT_NIL_FOR_SHORT)
    // Too little to be worth a result, it thinks; and says nothing.
    if (bytes.size() < 64) return nullptr;
#endif
#if defined(FAULT_NAME_AFTER_WORK)
    kind_ = &kCounted;
#endif
#if defined(FAULT_LEAK_UNDER_FAILURE)
    void* scratch = host::HostNew(64);
    if (!scratch) return nullptr;
#endif
    auto counts = CreateAttributeList();
    if (!counts) return nullptr;  // with FAULT_LEAK_UNDER_FAILURE, the scratch block is lost
#if defined(FAULT_LEAK_UNDER_FAILURE)
    host::HostDelete(scratch, 64);
#endif
#if defined(FAULT_STATIC_STATE)
    gBytesSeen += bytes.size();
    const std::size_t counted = gBytesSeen;
#else
    const std::size_t counted = bytes.size();
#endif
    counts->AddAttribute(WideString(""), WideString("bytes"),
                         WideString(std::to_string(counted).c_str()));
#if defined(FAULT_FRAGILE_RECORDS)
    counts->AddAttribute(WideString(""), WideString("records"),
                         WideString(std::to_string(CountRecords(bytes)).c_str()));
#endif
#if defined(FAULT_DEEP_RECURSION)
    counts->AddAttribute(WideString(""), WideString("depth"),
                         WideString(std::to_string(depth).c_str()));
#endif
#if defined(FAULT_RESULT_WITHOUT_REFERENCE)
    // Kept for later, and handed out without a reference of the caller's own.
    last_ = std::move(counts);
    return last_.get();
#elif defined(FAULT_DANGLING_RESULT)
    return counts.get();  // the holder releases the last reference on the way out
#elif defined(FAULT_STALE_RESULT)
    ReleaseLastResult();
    gLastResult = counts->QueryInterface(kIID_IHostUnknown);
    return const_cast<IHostUnknown*>(gLastResult);
#else
    return counts->QueryInterface(kIID_IHostUnknown);
#endif
  }

#if defined(FAULT_LEAVES_THREAD)
  // One worker for the module, started with the first source it sees, that indexes in the
  // background forever.
  static void StartWorker() {
    static bool started = false;
    if (started) return;
    started = true;
    std::thread([] {
#if !defined(_WIN32)
      pthread_setname_np(pthread_self(), "broken-worker");
#endif
      for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }).detach();
  }
#elif defined(FAULT_CRASH_IN_THREAD)
  // CanHandle hands its sniffing to a worker and waits for the answer; the worker trips over
  // the first source.
  static void StartWorker() {
    static std::mutex mutex;
    static std::condition_variable posted;
    static bool job = false;
    static bool started = false;
    std::unique_lock lock(mutex);
    if (!started) {
      started = true;
      std::thread([] {
#if !defined(_WIN32)
        pthread_setname_np(pthread_self(), "broken-worker");
#endif
        std::unique_lock waiting(mutex);
        posted.wait(waiting, [] { return job; });
        Crash();
      }).detach();
    }
    job = true;
    posted.notify_one();
    // The answer never comes: the worker takes the process down first.
    posted.wait_for(lock, std::chrono::seconds(1));
  }
#endif

  [[maybe_unused]] int32 asked_ = 0;
  [[maybe_unused]] host::InterfacePtr<IConduitAttributes> last_;
  struct Kind {
    const char* name;
  };
  // A real read through the pointer, as in Crash.
  NO_UNDEFINED_BEHAVIOR_CHECKS static const char* NameOf(const Kind* kind) {
    return kind->name;
  }
  [[maybe_unused]] static constexpr Kind kCounted{"broken"};
  [[maybe_unused]] const Kind* kind_ = nullptr;
};

#if defined(FAULT_SUPPLIER_SERVICE)
// Taken from an option supplier's project.
using ServiceProvider = ServiceProviderOf<conduit::kOptionSupplierService>;
#else
using ServiceProvider = ServiceProviderOf<conduit::kConduitProviderService>;
#endif

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, kProviderImplementation,
                                                    conduit::ImplementationOf<BrokenProvider>{}};
const conduit::ImplementationRecord gServiceRecord{gRecords, kServiceImplementation,
                                                   conduit::ImplementationOf<ServiceProvider>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
