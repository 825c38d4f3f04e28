// A provider of XML documents: it takes a source whose first bytes are XML, reads the attributes
// of the root element into an attribute list, and keeps every list it made in a data registry
// under the source's name. A document that is not well-formed up to there is declined with the
// reason.
#include <string>

#include "Decline.h"
#include "HostObjects.h"
#include "RootElementReader.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "XmlSniffer.h"
#include "conduit/IDataRegistry.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

// The most that the attributes of a source of `length` bytes may come to, in UTF-16 code units:
// what every sample provider keeps to.
std::size_t GrowthLimit(int32 length) { return 2 * static_cast<std::size_t>(length) + 64; }

class XmlProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 100; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "xml"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    const std::string head = samples::ReadSource(*source, samples::kXmlSniffLength);
    return samples::LooksLikeXml(head) ? kTrue : kFalse;
  }

  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    return ProcessWithoutOptions(context, source, nullptr);
  }

  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    samples::RootElementReader reader(GrowthLimit(source->GetLength()));
    samples::SourceChunks chunks(*source, 16 * 1024);
    // The reader wants no more once it has the root's start tag.
    auto chunk = chunks.Next();
    while (!chunk.empty() && reader.Feed(chunk)) chunk = chunks.Next();
    reader.Finish();
    if (!reader.Succeeded()) return samples::Decline(reader.Problem().Describe());

    auto attributes = samples::CreateAttributeList();
    if (!attributes) return nullptr;
    for (const samples::XmlAttribute& attribute : reader.Attributes())
      samples::AddAttribute(*attributes, attribute.qName, attribute.value, attribute.uri);
    Keep(source->GetName(), *attributes);
    return samples::ResultOf(attributes);
  }

 private:
  void Keep(const HostString& name, IConduitAttributes& attributes) {
    if (!documents_) {
      documents_ = samples::CreateHostObject<IDataRegistry>(conduit::kDataRegistryClass,
                                                            conduit::kIID_IDataRegistry);
    }
    if (documents_) documents_->Register(name, &attributes);
  }

  // Every attribute list this provider made, under its source's name; the first of a name stays.
  host::InterfacePtr<IDataRegistry> documents_;
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, samples::kXmlProviderImplementation,
                                                    conduit::ImplementationOf<XmlProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kXmlServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
