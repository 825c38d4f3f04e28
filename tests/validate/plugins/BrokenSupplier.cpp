// An option supplier that applies to every provider, built once per fault that the validator
// must catch; the IDs come from TEST_BLOCK as in BrokenProvider.cpp.
#include <map>
#include <string>

#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/OptionSupplierBase.h"
#include "conduit/plugin/PlugInObject.h"
#include "host/FixedServiceProvider.h"

namespace {

constexpr ImplementationID kSupplierImplementation = (TEST_BLOCK << 8) | 0x01;
constexpr ImplementationID kServiceImplementation = (TEST_BLOCK << 8) | 0x02;

#if defined(FAULT_ACCUMULATING_OPTIONS)
// The settings it has seen, meant to be the user's, and filled from every provider's defaults.
std::map<std::string, std::string> gSettings;
#endif

class BrokenSupplier final : public conduit::OptionSupplierBase {
 public:
  using OptionSupplierBase::OptionSupplierBase;

  bool16 AppliesTo(IConduitProvider*) override { return kTrue; }
  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider*) override {
    OptionMap options = defaults;
#if defined(FAULT_ACCUMULATING_OPTIONS)
    for (const auto& [name, value] : defaults) gSettings.emplace(name.ToUTF8(), value.ToUTF8());
    for (const auto& [name, value] : gSettings) {
      options.insert_or_assign(HostString(name.c_str()), HostString(value.c_str()));
    }
#endif
#if defined(FAULT_UNSTABLE_OPTIONS)
    // A different answer at every call, for the same provider.
    options.insert_or_assign("call", std::to_string(++calls_).c_str());
#endif
    return options;
  }

 private:
  [[maybe_unused]] int calls_ = 0;
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gSupplierRecord{gRecords, kSupplierImplementation,
                                                    conduit::ImplementationOf<BrokenSupplier>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, kServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kOptionSupplierService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
