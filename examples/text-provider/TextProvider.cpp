// A provider that takes any source that is not binary, ranks last, and counts its lines, words
// and characters in the encoding it detects.
#include <string>

#include "Decline.h"
#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "TextCounter.h"
#include "TextKind.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

// Keeps no state between calls: each run builds its own counter. CanHandle judges by the head of
// the source while processing goes through its chunks to the end, so a NUL past the sniffed length
// does not keep a source out.
class TextProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  // Below every other provider: it takes what no one else does.
  int32 GetPriority() override { return -100; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "text"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    const std::string why =
        samples::WhyNotText(samples::ReadSource(*source, samples::kTextSniffLength));
    // An empty reason means that the head reads as text; otherwise the answer is whatever Refuse
    // returns for the reason.
    return why.empty() ? kTrue : samples::Refuse(why);
  }

  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    // Both entry points share one path, and neither the context nor the options affect the counts.
    return ProcessWithoutOptions(context, source, nullptr);
  }

  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    samples::TextCounter counter;
    samples::SourceChunks chunks(*source);
    // An empty chunk ends the loop. The chunks must reach the counter in source order, since it
    // carries an unfinished character, word or line from one to the next, and Finish may run only
    // after the last.
    for (auto chunk = chunks.Next(); !chunk.empty(); chunk = chunks.Next()) counter.Feed(chunk);
    const samples::TextCounts counts = counter.Finish();

    auto result = samples::CreateAttributeList();
    if (!result) return nullptr;
    samples::AddAttribute(*result, "lines", std::to_string(counts.lines));
    samples::AddAttribute(*result, "words", std::to_string(counts.words));
    samples::AddAttribute(*result, "characters", std::to_string(counts.characters));
    samples::AddAttribute(*result, "bytes", std::to_string(counts.bytes));
    samples::AddAttribute(*result, "encoding", samples::NameOf(counts.encoding));
    return samples::ResultOf(result);
  }
};

// constinit demands static initialization, so the list exists before any constructor that runs at
// load time; the records and the plug-in object below are all constructed with a reference to it.
constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, samples::kTextProviderImplementation,
                                                    conduit::ImplementationOf<TextProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kTextServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

// C linkage keeps the exported name unmangled, so that it can be looked up as GetPlugIn. The
// pointer is to an object of static storage, which the caller must not delete.
extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
