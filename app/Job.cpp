#include "Job.h"

#include <cstdio>

#include "Samples.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/GlobalError.h"
#include "host/application/Streams.h"

namespace app {
namespace {

void ReportOptions(const Routing& routing, const OptionMap& options, bool skipSuppliers) {
  std::string origin;
  if (!routing.supplier.empty()) {
    origin = "from option supplier " + routing.supplier + ", in place of the defaults " +
             routing.defaults;
  } else if (routing.askedDefaults && routing.defaults == "{}") {
    origin = "the provider has no defaults";
  } else if (routing.askedDefaults) {
    origin = std::string("the provider's defaults") + (skipSuppliers ? ", suppliers skipped" : "");
  }
  std::printf("  options:  %s%s\n", options.empty() ? "none" : Describe(options).c_str(),
              origin.empty() ? "" : (" (" + origin + ")").c_str());
}

// The result through the attribute list's typed getters, when it is one.
void ReportResult(IHostUnknown* result) {
  if (!result) {
    std::printf("  result:   nothing\n");
    return;
  }
  auto attributes =
      host::QueryInterfaceAs<IConduitAttributes>(result, conduit::kIID_IConduitAttributes);
  if (!attributes) {
    std::printf("  result:   an object that is not an attribute list\n");
    return;
  }
  const int32 length = attributes->GetLength();
  std::printf("  result:   %d attribute%s\n", length, length == 1 ? "" : "s");
  for (int32 i = 0; i < length; ++i) {
    WideString qName, uri;
    attributes->GetQName(static_cast<uint32>(i), qName);
    const WideString value = attributes->GetStringValue(qName, nullptr);
    const bool hasURI = attributes->GetURI(static_cast<uint32>(i), uri) && !uri.IsEmpty();
    std::printf("              %s = \"%s\"%s\n", qName.ToUTF8().c_str(), value.ToUTF8().c_str(),
                hasURI ? ("  {" + uri.ToUTF8() + "}").c_str() : "");
  }
}

void Route(PlugInHost& host, IConduit& broker, IHostStream& source, bool skipSuppliers) {
  std::printf("\n%s (%d bytes)\n", source.GetName().ToUTF8().c_str(), source.GetLength());
  host.CurrentRouting() = Routing();
  OptionMap options;
  host::InterfacePtr<IHostUnknown> result;
  {
    const HostCallTracer tracer(host.GetTrace());
    result = host::InterfacePtr<IHostUnknown>::Adopt(
        broker.Process(&source, options, skipSuppliers ? kTrue : kFalse));
  }

  const Routing& routing = host.CurrentRouting();
  if (routing.provider.empty() && !routing.askedDefaults) {
    std::printf("  provider: none took it\n");
    return;
  }
  std::printf("  provider: %s\n",
              routing.provider.empty() ? "(stopped before it ran)" : routing.provider.c_str());
  ReportOptions(routing, options, skipSuppliers);
  if (const int32 code = ErrorUtils::GetGlobalErrorCode(); code != 0) {
    const std::string message = host::GlobalErrorMessage();
    if (message.empty()) {
      std::printf("  error:    the global error code is %d\n", code);
    } else {
      std::printf("  error:    %s\n", message.c_str());
    }
    ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  }
  ReportResult(result.get());
}

}  // namespace

bool RouteSources(PlugInHost& host, const CommandLine& line) {
  auto broker = host.FindBroker();
  if (!broker) {
    std::fprintf(stderr, "conduit-host: the Conduit module is not among the plug-ins\n");
    return false;
  }
  bool allRead = true;
  if (line.files.empty()) {
    for (const SampleSource& sample : BuiltInSamples()) {
      auto source = host::CreateMemoryStream(sample.name, sample.bytes);
      Route(host, *broker, *source, line.skipSuppliers);
    }
  }
  for (const std::string& file : line.files) {
    auto source = host::OpenFileStream(file);
    if (!source) {
      std::fprintf(stderr, "conduit-host: cannot read %s\n", file.c_str());
      allRead = false;
      continue;
    }
    Route(host, *broker, *source, line.skipSuppliers);
  }
  return allRead;
}

}  // namespace app
