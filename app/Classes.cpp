/*
 * Ties each class id to the part its object plays in the application, the name the report and the
 * trace give it, and the interfaces it answers for, each with the implementation behind it. The
 * rows are plain data: nothing is created or registered here.
 */
#include "Classes.h"

#include "SampleIds.h"
#include "conduit/Ids.h"

namespace app {

// The broker, the providers and the supplier each pair their own interface with
// IHostServiceProvider; the kNone rows carry a single interface. A new row has to keep its role in
// step with the interfaces it lists.
const std::vector<ClassDefinition>& KnownClasses() {
  using conduit::kIID_IConduitProvider;
  using conduit::kIID_IOptionSupplier;
  // Initialised on the first call, once even if threads race for it. Later calls return the same
  // vector, so the reference may be kept.
  static const std::vector<ClassDefinition> classes = {
      {conduit::kConduitClass,
       Role::kBroker,
       "broker",
       {"Conduit",
        {{conduit::kIID_IConduit, conduit::kConduitImplementation},
         {kIID_IHostServiceProvider, conduit::kConduitServiceImplementation}}}},
      {conduit::kDataRegistryClass,
       Role::kNone,
       "data registry",
       {"DataRegistry", {{conduit::kIID_IDataRegistry, conduit::kDataRegistryImplementation}}}},
      {conduit::kConduitOptionsClass,
       Role::kNone,
       "options record",
       {"ConduitOptions",
        {{conduit::kIID_IConduitOptions, conduit::kConduitOptionsImplementation}}}},
      {conduit::kConduitAttributesClass,
       Role::kNone,
       "attribute list",
       {"ConduitAttributes",
        {{conduit::kIID_IConduitAttributes, conduit::kConduitAttributesImplementation}}}},
      {samples::kXmlProviderClass,
       Role::kProvider,
       "xml",
       {"XmlProvider",
        {{kIID_IConduitProvider, samples::kXmlProviderImplementation},
         {kIID_IHostServiceProvider, samples::kXmlServiceImplementation}}}},
      {samples::kCsvProviderClass,
       Role::kProvider,
       "csv",
       {"CsvProvider",
        {{kIID_IConduitProvider, samples::kCsvProviderImplementation},
         {kIID_IHostServiceProvider, samples::kCsvServiceImplementation}}}},
      {samples::kTextProviderClass,
       Role::kProvider,
       "text",
       {"TextProvider",
        {{kIID_IConduitProvider, samples::kTextProviderImplementation},
         {kIID_IHostServiceProvider, samples::kTextServiceImplementation}}}},
      {samples::kUserOptionsSupplierClass,
       Role::kSupplier,
       "user-options",
       {"UserOptionsSupplier",
        {{kIID_IOptionSupplier, samples::kUserOptionsSupplierImplementation},
         {kIID_IHostServiceProvider, samples::kUserOptionsServiceImplementation}}}},
  };
  return classes;
}

}  // namespace app
