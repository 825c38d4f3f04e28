// A provider that declines every source, built once per fault that discovery must survive: the
// fault is chosen by a definition, the IDs by TEST_BLOCK (class TEST_BLOCK00, implementations
// TEST_BLOCK01 and TEST_BLOCK02).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

constexpr ImplementationID kProviderImplementation = (TEST_BLOCK << 8) | 0x01;
constexpr ImplementationID kServiceImplementation = (TEST_BLOCK << 8) | 0x02;
[[maybe_unused]] constexpr ImplementationID kExtraImplementation = (TEST_BLOCK << 8) | 0x03;

class TestProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 0; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "test"; }
  bool16 CanHandle(IHostUnknown*, IHostStream*) override { return kFalse; }
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap&) override { return nullptr; }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return nullptr;
  }
};

#if defined(FAULT_CRASH_IN_STATIC_INIT)
// Runs while the module is being loaded, before the host can call anything.
// The address is read at run time, so the compiler cannot see the store as undefined.
volatile std::uintptr_t gNowhere = 0;
const int gCrash = [] {
  *reinterpret_cast<volatile int*>(gNowhere) = 1;
  return 0;
}();
#endif

// Counts its loads in the file that CONDUIT_TEST_LOAD_COUNTER names, and aborts from the second
// on: the probe survives, the host's own process does not.
[[maybe_unused]] void AbortFromTheSecondLoad() {
  const char* counter = std::getenv("CONDUIT_TEST_LOAD_COUNTER");
  if (!counter) return;
  int loads = 0;
  std::ifstream(counter) >> loads;
  std::ofstream(counter, std::ios::trunc) << loads + 1;
  if (loads + 1 >= 2) std::abort();
}

class TestPlugIn final : public conduit::PlugInObject {
 public:
  using PlugInObject::PlugInObject;

  bool16 Startup() override {
#if defined(FAULT_HANG_IN_STARTUP)
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
#elif defined(FAULT_CRASH_ON_SECOND_LOAD)
    AbortFromTheSecondLoad();
#endif
    return kTrue;
  }
  void RegisterImplementations(PlugInID id) override {
#if defined(FAULT_ABORT_IN_REGISTRATION)
    std::abort();
#endif
    PlugInObject::RegisterImplementations(id);
  }
};

constinit conduit::ImplementationList gRecords;
#if defined(EXTRA_RECORD)
const conduit::ImplementationRecord gExtraRecord{gRecords, kExtraImplementation,
                                                 conduit::ImplementationOf<TestProvider>{}};
#endif
const conduit::ImplementationRecord gProviderRecord{gRecords, kProviderImplementation,
                                                    conduit::ImplementationOf<TestProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, kServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
TestPlugIn gPlugIn{gRecords};

}  // namespace

#if !defined(FAULT_NO_EXPORT)
extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
#else
// Something leaves the module, but not GetPlugIn.
extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugInObject() { return &gPlugIn; }
#endif
