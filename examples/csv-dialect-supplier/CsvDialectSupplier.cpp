// An option supplier for the csv provider: where tables use semicolons, as in many European
// locales, it replaces the provider's comma.
#include <string>

#include "SampleIds.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/OptionSupplierBase.h"
#include "conduit/plugin/PlugInObject.h"
#include "host/FixedServiceProvider.h"

namespace {

class CsvDialectSupplier final : public conduit::OptionSupplierBase {
 public:
  using OptionSupplierBase::OptionSupplierBase;

  bool16 AppliesTo(IConduitProvider* provider) override {
    return provider->GetName() == HostString("csv") ? kTrue : kFalse;
  }

  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider*) override {
    OptionMap options = defaults;
    options.insert_or_assign("delimiter", ";");
    return options;
  }

  virtual ~CsvDialectSupplier() = default;
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gSupplierRecord{
    gRecords, samples::kCsvDialectSupplierImplementation,
    conduit::ImplementationOf<CsvDialectSupplier>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kCsvDialectServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kOptionSupplierService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
