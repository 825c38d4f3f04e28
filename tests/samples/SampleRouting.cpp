/*
 * Builds, for each test, a session in which the broker can reach the sample plug-ins, and reports
 * what became of a routed source. A global test environment opens the modules once; the
 * SampleRouting constructor then registers their implementations, defines the classes and fills
 * the service registry. Sample providers are registered behind a NotingProvider, which writes its
 * name and options into the fixture's current_ and forwards the call. Route clears current_, calls
 * the broker and adds the result, attributes and error. The proxies hold a reference to current_,
 * so it is assigned to and must outlive their calls.
 */
#include "SampleRouting.h"

#include <memory>
#include <ostream>

#include "ConduitModule.h"
#include "Parts.h"
#include "SampleIds.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/IConduitProvider.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Forwarding.h"
#include "host/ErrorUtils.h"
#include "host/application/GlobalError.h"
#include "host/application/HostSession.h"
#include "host/application/Streams.h"

namespace samples::test {
namespace {

using conduit::test::ConduitModule;

// One sample plug-in and the class made from it. The object answers iid through implementation and
// IHostServiceProvider through service. The module is a file name without folder or extension, and
// name is also what Routed::provider shows.
struct SampleClass {
  const char* module;
  ClassID id;
  const char* name;
  InterfaceID iid;
  ImplementationID implementation;
  ImplementationID service;
};

const SampleClass kSamples[] = {
    {"xml-provider", kXmlProviderClass, "xml", conduit::kIID_IConduitProvider,
     kXmlProviderImplementation, kXmlServiceImplementation},
    {"csv-provider", kCsvProviderClass, "csv", conduit::kIID_IConduitProvider,
     kCsvProviderImplementation, kCsvServiceImplementation},
    {"text-provider", kTextProviderClass, "text", conduit::kIID_IConduitProvider,
     kTextProviderImplementation, kTextServiceImplementation},
    {"user-options-supplier", kUserOptionsSupplierClass, "user-options",
     conduit::kIID_IOptionSupplier, kUserOptionsSupplierImplementation,
     kUserOptionsServiceImplementation},
};

std::string ModuleFile(const std::string& name) {
#if defined(_WIN32)
  return SamplePlugInFolder() + name + ".dll";
#else
  return SamplePlugInFolder() + name + ".so";
#endif
}

// Loaded before the first test, so that no test counts the modules' own statics.
class SampleModules : public ::testing::Environment {
 public:
  static const std::vector<std::unique_ptr<host::PlugInModule>>& Get() { return modules_; }

  void SetUp() override {
    // Called for its effect alone, ahead of the sample modules.
    ConduitModule::Get();
    for (const SampleClass& sample : kSamples) {
      std::string error;
      auto module = host::PlugInModule::Open(ModuleFile(sample.module), error);
      if (!module) {
        // One module that cannot be opened is reported and passed over, so the others still load.
        ADD_FAILURE() << error;
        continue;
      }
      // The IDs follow the count of modules loaded so far: the first gets 100, the next 101. A
      // module that was passed over leaves no gap, and setting the ID before push_back keeps them
      // distinct.
      module->GetPlugIn()->SetPlugInID(static_cast<PlugInID>(100 + modules_.size()));
      modules_.push_back(std::move(module));
    }
  }
  // Releases the modules while GoogleTest is still running, not during static destruction, whose
  // order across source files is not fixed.
  void TearDown() override { modules_.clear(); }

 private:
  static inline std::vector<std::unique_ptr<host::PlugInModule>> modules_;
};
// The variable exists so that the call runs during static initialization, before the tests start.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const gSampleModules = ::testing::AddGlobalTestEnvironment(new SampleModules);

// Stands in the service registry for a sample provider: forwards every call and notes in the
// routing which provider ran, and with which options.
class NotingProvider final
    : public conduit::ForwardingProvider<conduit::test::Part<IConduitProvider>> {
 public:
  // Holds its own pointer to the real provider, but refers to a Routed that belongs to the
  // fixture.
  NotingProvider(IHostUnknown* owner, host::InterfacePtr<IConduitProvider> target, std::string name,
                 Routed& routed)
      : ForwardingProvider(owner, std::move(target)), name_(std::move(name)), routed_(routed) {}

  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    // Noted before forwarding: the provider receives the map by non-const reference and could
    // change it, and the note should stand even if the call yields nothing.
    Note(options);
    return ForwardingProvider::Handle(context, source, options);
  }
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    Note(options);
    return ForwardingProvider::Process(context, source, options);
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                      IHostUnknown* reserved) override {
    // An empty map, so that options noted by an earlier call do not linger.
    Note(OptionMap());
    return ForwardingProvider::ProcessWithoutOptions(context, source, reserved);
  }

 private:
  // Overwrites what was there, so if several providers are called for one source, the last one
  // shows.
  void Note(const OptionMap& options) {
    routed_.provider = name_;
    routed_.options.clear();
    for (const auto& [name, value] : options) routed_.options[name.ToUTF8()] = value.ToUTF8();
  }

  std::string name_;
  Routed& routed_;
};

std::vector<RoutedAttribute> AttributesOf(IHostUnknown* result) {
  std::vector<RoutedAttribute> attributes;
  auto list = host::QueryInterfaceAs<IConduitAttributes>(result, conduit::kIID_IConduitAttributes);
  // An object that does not offer the attributes interface gives an empty list, not a failure.
  if (!list) return attributes;
  for (int32 i = 0; i < list->GetLength(); ++i) {
    WideString qName, value, uri;
    list->GetQName(static_cast<uint32>(i), qName);
    list->GetValue(static_cast<uint32>(i), value);
    list->GetURI(static_cast<uint32>(i), uri);
    attributes.push_back({qName.ToUTF8(), value.ToUTF8(), uri.ToUTF8()});
  }
  return attributes;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RoutedAttribute& attribute) {
  return out << attribute.name << "=\"" << attribute.value << "\" {" << attribute.uri << "}";
}

// Ends in a slash, since callers append the file name directly.
std::string SamplePlugInFolder() { return host::ExecutableDirectory() + "plugins/"; }

// The macro has to expand to a string literal, because it is joined to the slash by literal
// concatenation.
std::string CorpusFolder() { return CONDUIT_CORPUS_FOLDER "/"; }

SampleRouting::SampleRouting() {
  // Implementations are registered before the first CreateObject, since the classes defined below
  // refer to them by ID. The modules stay loaded between tests, but this step is repeated for each
  // fixture.
  ConduitModule::RegisterWithCurrentSession();
  for (const auto& module : SampleModules::Get()) {
    IPlugIn* plugIn = module->GetPlugIn();
    plugIn->RegisterImplementations(plugIn->GetPlugInID());
  }
  host::ObjectModel& model = ObjectModel();
  model.DefineClass(conduit::kConduitClass, conduit::test::ConduitClass());
  model.DefineClass(conduit::kDataRegistryClass, conduit::test::DataRegistryClass());
  model.DefineClass(conduit::kConduitOptionsClass, conduit::test::OptionsClass());
  model.DefineClass(conduit::kConduitAttributesClass, conduit::test::AttributesClass());

  auto broker = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(conduit::kConduitClass));
  Registry().AddProvider(broker.get());
  broker_ = host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);

  for (const SampleClass& sample : kSamples) {
    model.DefineClass(sample.id, {sample.name,
                                  {{sample.iid, sample.implementation},
                                   {kIID_IHostServiceProvider, sample.service}}});
    auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(sample.id));
    if (!object) {
      // A module that failed to load shows up here again, in each test, under its sample's name.
      ADD_FAILURE() << "no object of the " << sample.name << " sample";
      continue;
    }
    // The option supplier goes into the registry as it is. The others are providers and get a
    // proxy.
    if (sample.iid == conduit::kIID_IOptionSupplier) {
      Registry().AddProvider(object.get());
    } else {
      auto provider = host::QueryInterfaceAs<IConduitProvider>(object.get(), sample.iid);
      // The proxy takes the provider's place: it is registered and the real object is not, so
      // calls from the broker pass through Note. The name is given twice, once for the object and
      // once for the note.
      auto [proxy, part] = conduit::test::MakeObjectWithPart<NotingProvider>(
          sample.name, {conduit::kIID_IConduitProvider}, std::move(provider), sample.name,
          current_);
      conduit::test::AddServiceProvider(*proxy, conduit::kConduitProviderService);
      Registry().AddProvider(proxy.get());
    }
    // Keeps the real object, not the proxy, for as long as the fixture lives.
    objects_.push_back(std::move(object));
  }
}

SampleRouting::~SampleRouting() = default;

Routed SampleRouting::Route(IHostStream& source) {
  // Cleared by assignment, because the proxies refer to this very object. Without it, a call that
  // reaches no provider would show the previous one's name.
  current_ = Routed();
  // Starts empty. What the provider received is taken from the proxy's note, not from this map.
  OptionMap options;
  auto result = host::InterfacePtr<IHostUnknown>::Adopt(broker_->Process(&source, options, kFalse));
  current_.result = static_cast<bool>(result);
  current_.attributes = AttributesOf(result.get());
  current_.errorCode = ErrorUtils::GetGlobalErrorCode();
  current_.errorMessage = host::GlobalErrorMessage();
  // The error is global, so it is copied above and then cleared; otherwise a second Route in the
  // same test could report the first one's error.
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  return current_;
}

Routed SampleRouting::RouteFile(const std::string& path) {
  auto source = host::OpenFileStream(path);
  if (!source) {
    ADD_FAILURE() << "cannot read " << path;
    // The empty Routed looks like a call without a result, while the failure recorded above names
    // the file.
    return {};
  }
  return Route(*source);
}

Routed SampleRouting::RouteBytes(const std::string& name, const std::string& bytes) {
  auto source = host::CreateMemoryStream(name, bytes);
  return Route(*source);
}

}  // namespace samples::test
