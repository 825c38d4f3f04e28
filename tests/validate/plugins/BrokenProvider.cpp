// A provider that takes every source and counts its bytes into an attribute list, built once per
// fault that the validator must catch: the fault is chosen by a definition, the IDs by
// TEST_BLOCK (class TEST_BLOCK00, implementations TEST_BLOCK01 and TEST_BLOCK02).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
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

namespace {

constexpr ImplementationID kProviderImplementation = (TEST_BLOCK << 8) | 0x01;
constexpr ImplementationID kServiceImplementation = (TEST_BLOCK << 8) | 0x02;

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
#else
  source.SetPosition(0, kStreamFromStart);
#endif
  std::string bytes;
  char buffer[4096];
  for (int32 got; (got = source.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

class BrokenProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override {
#if defined(FAULT_UNSTABLE_PRIORITY)
    return ++asked_ % 3;  // changes while the broker sorts
#else
    return 10;
#endif
  }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "broken"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
#if defined(FAULT_LEAKED_REFERENCE)
    source->AddRef();  // kept "for later", and never released
#endif
#if defined(FAULT_CRASH_ON_EMPTY)
    if (source->GetLength() == 0) Crash();
#endif
    (void)source;
    return kTrue;
  }
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    return ProcessWithoutOptions(context, source, nullptr);
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    const std::string bytes = ReadAll(*source);
#if defined(FAULT_THROWS)
    for (const char byte : bytes) {
      if (byte == '\0') throw std::runtime_error("a zero byte");
    }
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
    counts->AddAttribute(WideString(""), WideString("bytes"),
                         WideString(std::to_string(bytes.size()).c_str()));
#if defined(FAULT_RESULT_WITHOUT_REFERENCE)
    // Kept for later, and handed out without a reference of the caller's own.
    last_ = std::move(counts);
    return last_.get();
#elif defined(FAULT_DANGLING_RESULT)
    return counts.get();  // the holder releases the last reference on the way out
#else
    return counts->QueryInterface(kIID_IHostUnknown);
#endif
  }

 private:
  // A real fault, not one that a sanitizer's checks of undefined behaviour stop first.
  // The address is read at run time, so the compiler cannot see the store as undefined.
  [[maybe_unused]] NO_UNDEFINED_BEHAVIOR_CHECKS static void Crash() {
    *reinterpret_cast<volatile int*>(gNowhere) = 1;
  }
  [[maybe_unused]] static inline volatile std::uintptr_t gNowhere = 0;
  [[maybe_unused]] int32 asked_ = 0;
  [[maybe_unused]] host::InterfacePtr<IConduitAttributes> last_;
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, kProviderImplementation,
                                                    conduit::ImplementationOf<BrokenProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, kServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
