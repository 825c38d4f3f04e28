// The provider that the start-up benchmark copies N times. Its code is compiled once; the
// benchmark writes each copy's ID block and fault over the text of gCopy, and the same block into
// its embedded metadata, so that no two copies share an ID and none needs a build of its own.
// The provider declines every source.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

// "conduit-startup-copy:", the block as six hex digits, ":", and the fault: '-' none, 'h' hangs
// in Startup, 'c' crashes in Startup, 'a' aborts in RegisterImplementations. Volatile, so that
// the copy's bytes are read, not the ones the compiler saw.
volatile const char gCopy[] = "conduit-startup-copy:BE0000:-";
constexpr std::size_t kBlockAt = sizeof "conduit-startup-copy:" - 1;
constexpr std::size_t kFaultAt = kBlockAt + 7;

uint32 Block() {
  uint32 block = 0;
  for (std::size_t i = kBlockAt; i < kBlockAt + 6; ++i) {
    const char c = gCopy[i];
    block = block * 16 + static_cast<uint32>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return block;
}

char Fault() { return gCopy[kFaultAt]; }

class StartupProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 0; }
  HostString GetName() override { return "startup"; }
  bool16 CanHandle(IHostUnknown*, IHostStream*) override { return kFalse; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  IHostUnknown* Process(IHostUnknown*, IHostStream*, OptionMap&) override { return nullptr; }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return nullptr;
  }
};

class StartupPlugIn final : public conduit::PlugInObject {
 public:
  using PlugInObject::PlugInObject;

  bool16 Startup() override {
    if (Fault() == 'h') {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (Fault() == 'c') {
      volatile int* volatile nowhere = nullptr;
      *nowhere = 1;
    }
    return kTrue;
  }
  void RegisterImplementations(PlugInID id) override {
    if (Fault() == 'a') std::abort();
    PlugInObject::RegisterImplementations(id);
  }
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, Block() << 8 | 0x01,
                                                    conduit::ImplementationOf<StartupProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, Block() << 8 | 0x02,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
StartupPlugIn gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
