// A provider that takes any source, ranks last, and counts its lines, words and bytes.
#include <cctype>
#include <string>

#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

class TextProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  // Below every other provider: it takes what no one else does.
  int32 GetPriority() override { return -100; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "text"; }
  bool16 CanHandle(IHostUnknown*, IHostStream*) override { return kTrue; }

  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    return ProcessWithoutOptions(context, source, nullptr);
  }

  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    const std::string text = samples::ReadSource(*source);
    int lines = 0, words = 0;
    bool inWord = false;
    for (const char c : text) {
      if (c == '\n') ++lines;
      const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
      if (!space && !inWord) ++words;
      inWord = !space;
    }
    if (!text.empty() && text.back() != '\n') ++lines;

    auto counts = samples::CreateAttributeList();
    if (!counts) return nullptr;
    samples::AddAttribute(*counts, "lines", std::to_string(lines));
    samples::AddAttribute(*counts, "words", std::to_string(words));
    samples::AddAttribute(*counts, "bytes", std::to_string(text.size()));
    return samples::ResultOf(counts);
  }
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, samples::kTextProviderImplementation,
                                                    conduit::ImplementationOf<TextProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kTextServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
