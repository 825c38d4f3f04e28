/*
 * Takes each source through one round: announce it, let the broker process it, gather what was
 * recorded meanwhile, then hand the summary to the option bookkeeping and to the report. The link
 * is the Routing that the host hands out by reference, cleared before the broker runs and read
 * afterwards, so sources go strictly one at a time.
 */
#include "Job.h"

#include "Explain.h"
#include "OptionDelivery.h"
#include "Samples.h"
#include "Sources.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/GlobalError.h"
#include "host/application/Streams.h"

namespace app {
namespace {

// The result through the attribute list's typed getters, when it is one.
Result ReadResult(IHostUnknown* object) {
  Result result;
  if (!object) return result;
  auto attributes =
      host::QueryInterfaceAs<IConduitAttributes>(object, conduit::kIID_IConduitAttributes);
  // An object that is no attribute list is still a result, so it is marked kOther and its content
  // is left unread.
  if (!attributes) {
    result.kind = Result::Kind::kOther;
    return result;
  }
  result.kind = Result::Kind::kAttributes;
  const int32 length = attributes->GetLength();
  for (int32 i = 0; i < length; ++i) {
    WideString qName, uri;
    attributes->GetQName(static_cast<uint32>(i), qName);
    // Values are fetched by qualified name, not by index, so the name has to be read first.
    const WideString value = attributes->GetStringValue(qName, nullptr);
    const bool hasURI = attributes->GetURI(static_cast<uint32>(i), uri) && !uri.IsEmpty();
    result.attributes.push_back({qName.ToUTF8(), value.ToUTF8(), hasURI ? uri.ToUTF8() : ""});
  }
  return result;
}

void Route(PlugInHost& host, IConduit& broker, IHostStream& source, const CommandLine& line,
           Report& report, OptionDelivery& delivery) {
  RoutedSource routed;
  routed.name = source.GetName().ToUTF8();
  routed.bytes = source.GetLength();
  report.SourceBegins(routed.name, routed.bytes);

  Routing& routing = host.CurrentRouting();
  // Clears the host's own record in place; otherwise the providers asked and the priorities told
  // for the previous source would count for this one.
  routing = Routing();
  OptionMap options;
  host::InterfacePtr<IHostUnknown> result;
  {
    // The tracer lives for the Process call alone, so the calls that read the result and rank the
    // providers come after it is gone.
    const HostCallTracer tracer(host.GetTrace(), routing);
    result = host::InterfacePtr<IHostUnknown>::Adopt(
        broker.Process(&source, options, line.skipSuppliers ? kTrue : kFalse));
  }

  // Without a taker, the provider stays empty and the options and result keep their defaults. A
  // taker with an empty routing.provider took the source but did not run.
  if (const Routing::Asked* taker = routing.Taker()) {
    routed.provider = taker->name;
    routed.ran = !routing.provider.empty();
    routed.askedDefaults = routing.askedDefaults;
    routed.defaults = routing.defaults;
    routed.supplier = routing.supplier;
    routed.suppliersSkipped = line.skipSuppliers;
    routed.options = ToOptions(options);
    // The code is read and cleared only where a provider took the source: otherwise the broker
    // cleared it after each one that declined.
    if (const int32 code = ErrorUtils::GetGlobalErrorCode(); code != 0) {
      routed.error = GlobalError{code, host::GlobalErrorMessage()};
      // The code and message are copied before this clears them. Left set, the error could be
      // taken for that of a later source.
      ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
    }
    routed.result = ReadResult(result.get());
  }
  if (line.explain) {
    routed.ranking = RankAsTheBrokerDid(routing, host.ListedProviders());
    // A provider that took the source and gave nothing may say why, as one that says no does.
    for (RankedProvider& ranked : *routed.ranking) {
      if (ranked.took && routed.result.kind == Result::Kind::kNothing && routed.error)
        ranked.declined = Describe(*routed.error);
    }
  }
  delivery.Saw(routed, routing);
  report.SourceRouted(routed);
}

}  // namespace

bool RouteSources(PlugInHost& host, const CommandLine& line, Report& report) {
  auto broker = host.FindBroker();
  if (!broker) {
    report.Failure("the Conduit module is not among the plug-ins");
    return false;
  }
  bool allRead = true;
  OptionDelivery delivery;
  if (line.files.empty()) {
    for (const SampleSource& sample : BuiltInSamples()) {
      auto source = host::CreateMemoryStream(sample.name, sample.bytes);
      Route(host, *broker, *source, line, report, delivery);
    }
  }
  for (const std::string& file : line.files) {
    std::string reason;
    auto source = OpenSource(file, line.stdinName, reason);
    if (!source) {
      // An unreadable file makes the return value false but does not stop the files after it.
      report.SourceUnreadable(file, reason);
      allRead = false;
      continue;
    }
    Route(host, *broker, *source, line, report, delivery);
  }
  std::vector<std::string> providers;
  for (const ListedProvider& listed : host.ListedProviders()) providers.push_back(listed.name);
  // Judged after the last source, because an option that did nothing for the first file may be
  // used for a later one.
  for (const UnusedOption& unused : delivery.Unused(line.options, providers, line.skipSuppliers))
    report.OptionUnused(unused.option, unused.reason);
  return allRead;
}

}  // namespace app
