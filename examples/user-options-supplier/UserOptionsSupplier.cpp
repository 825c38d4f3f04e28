// An option supplier of the user's own settings: for a provider that the user configured, in the
// settings file or on the command line, it supplies the provider's defaults with the user's
// values laid over them. With no settings it applies to nothing.
#include <string>

#include "SampleIds.h"
#include "UserSettings.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/OptionSupplierBase.h"
#include "conduit/plugin/PlugInObject.h"
#include "host/ErrorUtils.h"
#include "host/FixedServiceProvider.h"

namespace {

// The global error code on which the broker stops the call after gathering options.
constexpr int32 kStopTheCall = 2;

class UserOptionsSupplier final : public conduit::OptionSupplierBase {
 public:
  using OptionSupplierBase::OptionSupplierBase;

  // Settings are read anew at every question, so that an edit shows at once. Settings that
  // cannot be read apply to every provider: the user hears of them when SupplyOptions stops the
  // call, rather than finding the values silently left out.
  bool16 AppliesTo(IConduitProvider* provider) override {
    std::string problem;
    const samples::UserSettings settings = samples::LoadUserSettings(problem);
    return !problem.empty() || settings.contains(provider->GetName().ToUTF8()) ? kTrue : kFalse;
  }

  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) override {
    std::string problem;
    const samples::UserSettings settings = samples::LoadUserSettings(problem);
    OptionMap options = defaults;
    if (!problem.empty()) {
      const HostString message(problem.c_str());
      ErrorUtils::SetGlobalErrorCode(kStopTheCall, &message, nullptr, nullptr);
      return options;
    }
    if (const auto found = settings.find(provider->GetName().ToUTF8()); found != settings.end()) {
      for (const auto& [name, value] : found->second)
        options.insert_or_assign(HostString(name.c_str()), HostString(value.c_str()));
    }
    return options;
  }

  virtual ~UserOptionsSupplier() = default;
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gSupplierRecord{
    gRecords, samples::kUserOptionsSupplierImplementation,
    conduit::ImplementationOf<UserOptionsSupplier>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kUserOptionsServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kOptionSupplierService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
