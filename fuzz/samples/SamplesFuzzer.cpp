// Each sample provider fed arbitrary bytes as a source through the broker's Process, with the
// Conduit module and every sample plug-in of the build's plug-in folder loaded into the host
// stand-in. The input's first line names the source ("prices.csv"), which decides who takes it;
// the rest is its content. No crash, hang or leak, and the result stays within the bound every
// sample keeps: the UTF-16 length of all names, values and namespace URIs of a result is at most
// twice the source's size in bytes, plus 64.
#include <cstdio>
#include <string>
#include <vector>

#include "Check.h"
#include "HostFixture.h"
#include "SampleIds.h"
#include "conduit/IConduit.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/IConduitProvider.h"
#include "conduit/Ids.h"
#include "host/application/PlugInModule.h"
#include "host/application/Streams.h"

namespace {

constexpr std::size_t kLongestName = 64;

struct Sample {
  ClassID type;
  host::HostObjectClass definition;
};

host::HostObjectClass ServiceClass(const char* name, InterfaceID iid, ImplementationID part,
                                   ImplementationID service) {
  return {name, {{iid, part}, {kIID_IHostServiceProvider, service}}};
}

// The samples' classes, as a host application defines them.
const std::vector<Sample>& Samples() {
  using conduit::kIID_IConduitProvider;
  static const std::vector<Sample> samples = {
      {samples::kXmlProviderClass,
       ServiceClass("XmlProvider", kIID_IConduitProvider, samples::kXmlProviderImplementation,
                    samples::kXmlServiceImplementation)},
      {samples::kCsvProviderClass,
       ServiceClass("CsvProvider", kIID_IConduitProvider, samples::kCsvProviderImplementation,
                    samples::kCsvServiceImplementation)},
      {samples::kTextProviderClass,
       ServiceClass("TextProvider", kIID_IConduitProvider, samples::kTextProviderImplementation,
                    samples::kTextServiceImplementation)},
      {samples::kUserOptionsSupplierClass,
       ServiceClass("UserOptionsSupplier", conduit::kIID_IOptionSupplier,
                    samples::kUserOptionsSupplierImplementation,
                    samples::kUserOptionsServiceImplementation)},
  };
  return samples;
}

fuzz::ClassDefinitions AllClasses() {
  fuzz::ClassDefinitions classes = fuzz::ConduitClasses();
  for (const Sample& sample : Samples()) classes.emplace_back(sample.type, sample.definition);
  return classes;
}

// The UTF-16 length of every name, value and namespace URI of the result, when it is an
// attribute list.
std::size_t SizeOf(const IHostUnknown* result) {
  auto list = host::QueryInterfaceAs<IConduitAttributes>(result, conduit::kIID_IConduitAttributes);
  if (!list) return 0;
  std::size_t size = 0;
  for (int32 i = 0; i < list->GetLength(); ++i) {
    WideString text;
    if (list->GetQName(static_cast<uint32>(i), text))
      size += static_cast<std::size_t>(text.Length());
    if (list->GetValue(static_cast<uint32>(i), text))
      size += static_cast<std::size_t>(text.Length());
    if (list->GetURI(static_cast<uint32>(i), text)) size += static_cast<std::size_t>(text.Length());
  }
  return size;
}

// The provider that took the source: the first, by rank, that accepts it.
std::string TakerOf(const std::vector<host::InterfacePtr<IConduitProvider>>& providers,
                    IHostStream& source) {
  IConduitProvider* taker = nullptr;
  for (const auto& provider : providers) {
    source.SetPosition(0, kStreamFromStart);
    if (provider->CanHandle(nullptr, &source) &&
        (!taker || provider->GetPriority() > taker->GetPriority()))
      taker = provider.get();
  }
  return taker ? taker->GetName().ToUTF8() : "no";
}

std::vector<IPlugIn*> gPlugIns;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPlugIns = fuzz::LoadModuleFolder(host::ExecutableDirectory() + "plugins");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const bool named = newline != std::string::npos && newline <= kLongestName;
  const std::string name = named ? input.substr(0, newline) : "source";
  const std::string content = named ? input.substr(newline + 1) : input;

  const fuzz::InputSession session(gPlugIns, AllClasses());
  host::ObjectModel& model = session.Session().GetObjectModel();
  std::vector<host::InterfacePtr<IConduitProvider>> providers;
  for (const Sample& sample : Samples()) {
    auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(sample.type));
    if (!object) continue;  // its plug-in is not in the folder
    session.Session().GetServiceRegistry().AddProvider(object.get());
    if (auto provider =
            host::QueryInterfaceAs<IConduitProvider>(object.get(), conduit::kIID_IConduitProvider))
      providers.push_back(std::move(provider));
  }
  auto brokerObject =
      host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(conduit::kConduitClass));
  auto broker = host::QueryInterfaceAs<IConduit>(brokerObject.get(), conduit::kIID_IConduit);
  FUZZ_CHECK(static_cast<bool>(broker),
             "the broker could not be made: is conduit.so in the plug-in folder?");

  auto source = host::CreateMemoryStream(name, content);
  OptionMap options;
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(broker->Process(source.get(), options, kFalse));
  const std::size_t resultSize = SizeOf(result.get());
  const std::size_t bound = 2 * content.size() + 64;
  if (resultSize > bound) {
    const std::string taker = TakerOf(providers, *source);
    const std::string what = "the " + taker + " provider's result holds " +
                             std::to_string(resultSize) + " UTF-16 units for a source of " +
                             std::to_string(content.size()) + " bytes, beyond the bound of " +
                             std::to_string(bound);
    FUZZ_CHECK(false, what);
  }
  return 0;
}
