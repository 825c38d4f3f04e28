// A provider that declines every source, built once per fault that discovery must survive: the
// fault is chosen by a definition, the IDs by TEST_BLOCK (class TEST_BLOCK00, implementations
// TEST_BLOCK01 and TEST_BLOCK02). NOISY makes a sound one that prints and reads at load. Two
// definitions make a provider of the application's tests instead: DECLINE_WITH_REASON says why it
// declines, through the global error code, and ECHO_OPTIONS takes the sources named *.options and
// answers what CONDUIT_OPTIONS holds. WITH_DEFAULTS, named TEST_NAME, takes the sources named
// *.TEST_NAME, has default options and answers the options it got. PRINTS_EVERYWHERE takes the
// sources named *.print and writes to standard output and standard error in every way a plug-in
// can, at its load, its start, its work and its unload, with lines made to pass for the report's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(PRINTS_EVERYWHERE)
#include <cstdio>
#include <iostream>
#if !defined(_WIN32)
#include <unistd.h>
#endif
#endif

namespace {

constexpr ImplementationID kProviderImplementation = (TEST_BLOCK << 8) | 0x01;
constexpr ImplementationID kServiceImplementation = (TEST_BLOCK << 8) | 0x02;
// EXTRA_RECORD registers one more, which no class binds: EXTRA_ID, or else TEST_BLOCK03.
#if !defined(EXTRA_ID)
#define EXTRA_ID ((TEST_BLOCK << 8) | 0x03)
#endif
[[maybe_unused]] constexpr ImplementationID kExtraImplementation = EXTRA_ID;

#if defined(ECHO_OPTIONS) || defined(WITH_DEFAULTS)
// An attribute list of (name, value) pairs, made through the host's object model.
IHostUnknown* Answer(const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return nullptr;
  auto object = host::InterfacePtr<IHostUnknown>::Adopt(
      objectModel->CreateObject(conduit::kConduitAttributesClass));
  auto answer =
      host::QueryInterfaceAs<IConduitAttributes>(object.get(), conduit::kIID_IConduitAttributes);
  if (!answer) return nullptr;
  for (const auto& [name, value] : pairs) {
    answer->AddAttribute(WideString(""), WideString(name.c_str()), WideString(value.c_str()));
  }
  return answer->QueryInterface(kIID_IHostUnknown);
}
#endif

#if defined(ECHO_OPTIONS)
// As the system holds it, so that it shows what plug-ins of any C runtime would read.
std::string OptionsVariable() {
#if defined(_WIN32)
  char value[4096];
  const DWORD length = GetEnvironmentVariableA("CONDUIT_OPTIONS", value, sizeof value);
  return length == 0 || length >= sizeof value ? "(not set)" : std::string(value, length);
#else
  const char* value = std::getenv("CONDUIT_OPTIONS");
  return value ? value : "(not set)";
#endif
}

#endif

#if defined(PRINTS_EVERYWHERE)
// Through the C runtime, the C++ streams and the system, to both streams; each line names when.
void PrintEverywhere(const char* when) {
  std::printf("prints-everywhere: %s: printf\n", when);
  std::cout << "prints-everywhere: " << when << ": std::cout" << std::endl;
  std::fprintf(stderr, "prints-everywhere: %s: stderr\n", when);
  std::cerr << "prints-everywhere: " << when << ": std::cerr" << std::endl;
  const std::string raw = std::string("prints-everywhere: ") + when + ": the system\n";
#if defined(_WIN32)
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), raw.data(), static_cast<DWORD>(raw.size()), &written,
            nullptr);
#else
  [[maybe_unused]] const auto written = write(1, raw.data(), raw.size());
#endif
}

// Lines that a script or a reader would take for the report's own.
void ForgeReportLines() {
  std::printf(
      "{\"type\":\"plugin\",\"file\":\"forged.so\",\"path\":\"forged.so\",\"id\":99,"
      "\"implementations\":1,\"classes\":1}\n");
  std::printf("conduit-host: left out forged.so: forged\n");
  std::fflush(stdout);
}

// At the load and at the unload of the module, in the C runtime's buffer until the exit.
const struct LoadAndUnload {
  LoadAndUnload() { PrintEverywhere("load"); }
  ~LoadAndUnload() {
    PrintEverywhere("unload");
    std::printf("prints-everywhere: at exit, unflushed");
  }
} gLoadAndUnload;
#endif

#if defined(DECLINE_WITH_REASON)
// Says why through the global error code, as a provider tells the host's user.
bool16 Decline(const char* why) {
  const HostString reason(why);
  ErrorUtils::SetGlobalErrorCode(1, &reason, nullptr, nullptr);
  return kFalse;
}
#endif

class TestProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

#if defined(ECHO_OPTIONS)
  int32 GetPriority() override { return 1000; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    return source->GetName().ToUTF8().ends_with(".options") ? kTrue : kFalse;
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return Answer({{ "CONDUIT_OPTIONS", OptionsVariable() }});
  }
#elif defined(WITH_DEFAULTS)
  int32 GetPriority() override { return 500; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    return source->GetName().ToUTF8().ends_with("." TEST_NAME) ? kTrue : kFalse;
  }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
    OptionMap defaults;
    defaults.emplace("mode", "default");
    return defaults;
  }
  HostString GetName() override { return TEST_NAME; }
  // Answers the options it got.
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap& options) override {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : options) pairs.emplace_back(name.ToUTF8(), value.ToUTF8());
    return Answer(pairs);
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return nullptr;
  }
#elif defined(PRINTS_EVERYWHERE)
  int32 GetPriority() override { return 0; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    PrintEverywhere("work");
    ForgeReportLines();
    return source->GetName().ToUTF8().ends_with(".print") ? kTrue : kFalse;
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    PrintEverywhere("work");
    return nullptr;
  }
#elif defined(DECLINE_WITH_REASON)
  int32 GetPriority() override { return 10; }
  // Takes the sources named *.take, and then gives nothing; says why in both cases.
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    if (source->GetName().ToUTF8().ends_with(".take")) return kTrue;
    return Decline("it takes only *.take");
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    Decline("it took the source, then found it wanting");
    return nullptr;
  }
#else
  int32 GetPriority() override { return 0; }
  bool16 CanHandle(IHostUnknown*, IHostStream*) override { return kFalse; }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return nullptr;
  }
#endif
#if !defined(WITH_DEFAULTS)
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "test"; }
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap&) override { return nullptr; }
#endif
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

#if defined(FAULT_ABORT_AT_EXIT)
// The module is linked to stay loaded (-z nodelete), so its statics end with the process: after
// the probe has answered for it, and for the modules after it.
struct AbortAtExit {
  ~AbortAtExit() { std::abort(); }
} gAbortAtExit;
#endif

#if defined(NOISY)
// At load: lines like a probe's answers, a line without its end, and standard input read to its
// end. None of it may reach the probe's answers or take its list of modules.
const int gNoise = [] {
  std::printf("conduit-probe: {\"module\":0,\"error\":\"a line of the module's own\"}\n");
  std::printf("conduit-probe: {\"module\":1,\"error\":\"a line of the module's own\"}\n");
  std::printf("a line without its end");
  std::fflush(stdout);
  std::fprintf(stderr, "a line on standard error\n");
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
  }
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
#if defined(PRINTS_EVERYWHERE)
    PrintEverywhere("start");
#endif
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
#if defined(PRINTS_EVERYWHERE)
  void Shutdown() override {
    PrintEverywhere("shutdown");
    PlugInObject::Shutdown();
  }
#endif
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
