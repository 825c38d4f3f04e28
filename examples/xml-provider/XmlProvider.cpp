// A provider of XML documents: it takes a source whose first bytes are XML, reads the whole
// document (or up to its root element, as its option says), gives the attributes of the root
// element as an attribute list, and keeps every list it made in a data registry under the
// source's name. A document that is not well-formed is declined with the reason.
#include <map>
#include <string>

#include "Decline.h"
#include "DocumentReader.h"
#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "XmlOptions.h"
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

// The source, from its start, as the parser asks for it.
class StreamBytes final : public samples::XmlByteSource {
 public:
  explicit StreamBytes(IHostStream& source) : source_(source) {
    source_.SetPosition(0, kStreamFromStart);
  }
  int Read(char* buffer, int size) override {
    const int32 got = source_.Read(buffer, size);
    return got > 0 ? got : 0;
  }

 private:
  IHostStream& source_;
};

std::map<std::string, std::string> ToStrings(const OptionMap& options) {
  std::map<std::string, std::string> strings;
  for (const auto& [name, value] : options) strings.emplace(name.ToUTF8(), value.ToUTF8());
  return strings;
}

class XmlProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 100; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
    OptionMap defaults;
    defaults.emplace(samples::kXmlReadOption, samples::ReadOption(samples::XmlReach::kDocument));
    return defaults;
  }
  HostString GetName() override { return "xml"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    const std::string head = samples::ReadSource(*source, samples::kXmlSniffLength);
    const std::string why = samples::WhyNotXml(head);
    return why.empty() ? kTrue : samples::Refuse(why);
  }

  IHostUnknown* Process(IHostUnknown*, IHostStream* source, OptionMap& options) override {
    samples::XmlReach reach = samples::XmlReach::kDocument;
    if (std::string problem = samples::LayXmlOptionsOver(ToStrings(options), reach);
        !problem.empty()) {
      return samples::Decline(problem);
    }
    return Describe(*source, reach);
  }

  // Without options, the whole document is read.
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    return Describe(*source, samples::XmlReach::kDocument);
  }

 private:
  IHostUnknown* Describe(IHostStream& source, samples::XmlReach reach) {
    samples::DocumentReader reader(GrowthLimit(source.GetLength()), reach);
    StreamBytes bytes(source);
    if (!reader.Read(bytes)) return samples::Decline(reader.Problem().Describe());

    auto attributes = samples::CreateAttributeList();
    if (!attributes) return nullptr;
    for (const samples::XmlAttribute& attribute : reader.Attributes())
      samples::AddAttribute(*attributes, attribute.qName, attribute.value, attribute.uri);
    Keep(source.GetName(), *attributes);
    return samples::ResultOf(attributes);
  }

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
