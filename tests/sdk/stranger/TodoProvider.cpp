// A provider for to-do lists (files named *.todo): it counts the open items ("- [ ] ...") and
// the done ones ("- [x] ...").
#include <algorithm>
#include <string>
#include <string_view>

#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"
#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

namespace {

// From this plug-in's own block of IDs, 0x5A7C31 (see "Choosing IDs" in the Conduit docs).
constexpr ImplementationID kTodoProviderImplementation = 0x5A7C3101;
// The provider's service part is registered under this ID, apart from the provider itself.
constexpr ImplementationID kTodoServiceImplementation = 0x5A7C3102;

// Reads the whole source into memory, whatever position an earlier reader left it at.
std::string Text(IHostStream& source) {
  std::string bytes;
  char buffer[4096];
  // Without the rewind, a source left at its end would read as empty and count no items.
  source.SetPosition(0, kStreamFromStart);
  // Read reports how many bytes it put in the buffer, and zero or less ends the loop. Only that
  // many are appended, so a short last read brings in nothing left over from the chunk before.
  for (int32 got; (got = source.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// A new attribute list, made through the host's object model; nil when there is none.
host::InterfacePtr<IConduitAttributes> CreateAttributeList() {
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return nullptr;
  // Adopt takes over the reference that comes with the new object and drops it on return; the
  // returned interface pointer keeps the object alive.
  auto object = host::InterfacePtr<IHostUnknown>::Adopt(
      objectModel->CreateObject(conduit::kConduitAttributesClass));
  return host::QueryInterfaceAs<IConduitAttributes>(object.get(), conduit::kIID_IConduitAttributes);
}

class TodoProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 60; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override { return {}; }
  HostString GetName() override { return "todo"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    const std::string name = source->GetName().ToUTF8();
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".todo") == 0 ? kTrue : kFalse;
  }
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap&) override {
    // The options have no influence on the counts, so both entry points share one path.
    return ProcessWithoutOptions(context, source, nullptr);
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    const std::string text = Text(*source);
    int open = 0, done = 0;
    for (std::size_t start = 0; start < text.size();) {
      // A last line without a newline makes find return npos, the largest size_t, which min cuts
      // to the text's size.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view line(text.data() + start, end - start);
      // Only an item at the very start of its line counts, with the space after the bracket: an
      // indented item or "- [X] " is in neither count.
      if (line.starts_with("- [ ] ")) ++open;
      if (line.starts_with("- [x] ")) ++done;
      // Steps over the newline. For "- [ ] a\n- [x] b", 15 bytes long, start goes 0, 8, 16, and 16
      // ends the loop with one item of each kind.
      start = end + 1;
    }
    auto counts = CreateAttributeList();
    if (!counts) return nullptr;
    counts->AddAttribute(WideString(""), WideString("open"),
                         WideString(std::to_string(open).c_str()));
    counts->AddAttribute(WideString(""), WideString("done"),
                         WideString(std::to_string(done).c_str()));
    // The result carries one reference for the broker's caller.
    return counts->QueryInterface(kIID_IHostUnknown);
  }
};

// Constant initialization makes the list ready before the constructors of the records below, which
// take it by reference, run.
constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, kTodoProviderImplementation,
                                                    conduit::ImplementationOf<TodoProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, kTodoServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

// The plug-in is a static object of the module, so the caller must not delete it. C linkage keeps
// the exported name free of C++ mangling.
extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
