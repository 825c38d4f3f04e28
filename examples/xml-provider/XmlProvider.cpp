// A provider of XML documents: it takes a source whose first bytes are XML, reads the attributes
// of the root element into an attribute list, and keeps every list it made in a data registry
// under the source's name.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <string>

#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "conduit/IDataRegistry.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// A document starts with an optional byte-order mark and white space, then "<?xml" or an element.
bool LooksLikeXml(const std::string& head) {
  std::size_t i = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < head.size() && std::strchr(" \t\r\n", head[i])) ++i;
  if (i + 1 >= head.size() || head[i] != '<') return false;
  return head.compare(i, 5, "<?xml") == 0 || std::isalpha(static_cast<unsigned char>(head[i + 1]));
}

struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

class XmlProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 100; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "xml"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    return LooksLikeXml(samples::ReadSource(*source, 256)) ? kTrue : kFalse;
  }

  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    return ProcessWithoutOptions(context, source, nullptr);
  }

  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    const std::string bytes = samples::ReadSource(*source);
    // No network, and no entity expansion: a document cannot make the parser fetch or grow.
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root) return nullptr;

    auto attributes = samples::CreateAttributeList();
    if (!attributes) return nullptr;
    for (const xmlAttr* attribute = root->properties; attribute; attribute = attribute->next) {
      std::string qName = Text(attribute->name);
      std::string uri;
      if (attribute->ns) {
        if (attribute->ns->prefix) qName = std::string(Text(attribute->ns->prefix)) + ":" + qName;
        if (attribute->ns->href) uri = Text(attribute->ns->href);
      }
      std::unique_ptr<xmlChar, decltype(xmlFree)> value(
          xmlNodeListGetString(document.get(), attribute->children, 1), xmlFree);
      samples::AddAttribute(*attributes, qName, value ? Text(value.get()) : "", uri);
    }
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
