// References: after every call that the broker makes of a provider or a supplier, every
// reference is where it was; a result carries exactly one reference, the caller's; nothing is
// kept on the source or the context.
#include "conduit/Ids.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"
#include "validate/LiveObjects.h"

namespace app::validate {
namespace {

// One series of calls on one fresh object, watched call by call.
class Series {
 public:
  Series(Bench& bench, const Shape& shape)
      : bench_(bench),
        source_(ShapedStream::Create(shape)),
        context_(MakeResolveContext(bench)),
        results_(bench) {}

  // Watches what `call` may touch, runs it, and reports what it left.
  void Run(const std::string& call, const std::function<IHostUnknown*()>& body,
           const host::HostObject* subject, const host::HostObject* other = nullptr) {
    ReferenceWatch watch;
    bench_.WatchHost(watch);
    const ShapedStream* source = source_.get();
    watch.Watch(
        "the source", [source] { return source->GetRefCount(); }, source);
    watch.Watch("the context", context_.object.get());
    watch.Watch("its own object", subject);
    watch.Watch("the provider it was asked about", other);
    IHostUnknown* result = nullptr;
    if (bench_.Call(call, [&] { result = body(); }) != Thrown::kNothing) return;
    const host::HostObject* owner = nullptr;
    const bool checkable = CheckResult(result, Known(), &owner).empty();
    ReportChanges(bench_, call, watch, checkable ? (owner ? owner : result) : nullptr);
    results_.Hold(call, result, Known());
  }

  ShapedStream* Source() const { return source_.get(); }
  const ResolveContext& Context() const { return context_; }
  HeldResults& Results() { return results_; }
  void Rewind() { source_->SetPosition(0, kStreamFromStart); }

 private:
  std::vector<const void*> Known() const {
    return {source_.get(), static_cast<const IHostStream*>(source_.get()), context_.object.get(),
            context_.interface};
  }

  Bench& bench_;
  host::InterfacePtr<ShapedStream> source_;
  ResolveContext context_;
  HeldResults results_;
};

void ProviderSeries(Bench& bench, const ClassMetadata& type, const Shape& shape) {
  auto subject = MakeProvider(bench, type);
  if (!subject) return;
  Series series(bench, shape);
  IConduitProvider* provider = subject.part.get();
  const host::HostObject* object = subject.object.get();
  IHostStream* source = series.Source();
  IHostUnknown* context = series.Context().object.get();
  IHostUnknown* contextInterface = series.Context().interface;

  series.Run(
      "GetPriority()",
      [&]() -> IHostUnknown* {
        provider->GetPriority();
        return nullptr;
      },
      object);
  // As an option supplier asks it, before any work: the broker never does.
  series.Run(
      "GetName()",
      [&]() -> IHostUnknown* {
        const HostString name = provider->GetName();
        return nullptr;
      },
      object);
  // As Handle and Process call them, then as Resolve does, each from the start of the source.
  for (const bool resolving : {false, true}) {
    IHostUnknown* passed = resolving ? contextInterface : nullptr;
    const char* how = resolving ? " as Resolve calls it" : "";
    bool16 accepted = kFalse;
    series.Run(
        CallName("CanHandle", shape) + how,
        [&]() -> IHostUnknown* {
          accepted = provider->CanHandle(passed, source);
          return nullptr;
        },
        object);
    if (!accepted) {
      series.Rewind();
      continue;
    }
    OptionMap options;
    series.Run(
        CallName("GetDefaultOptions", shape) + how,
        [&]() -> IHostUnknown* {
          options = provider->GetDefaultOptions(passed, source);
          return nullptr;
        },
        object);
    if (resolving) {
      series.Run(
          CallName("Handle", shape) + how,
          [&] { return provider->Handle(passed, source, options); }, object);
    } else {
      // Without options too when it has defaults: a supplier's empty answer takes the broker there.
      if (!options.empty()) {
        series.Run(
            CallName("Process", shape), [&] { return provider->Process(nullptr, source, options); },
            object);
        series.Rewind();
      }
      series.Run(
          CallName("ProcessWithoutOptions", shape),
          [&] { return provider->ProcessWithoutOptions(nullptr, source, nullptr); }, object);
    }
    series.Rewind();
    if (!resolving) {
      OptionMap more = options;
      series.Run(
          CallName("Handle", shape), [&] { return provider->Handle(nullptr, source, more); },
          object);
      series.Rewind();
    }
  }
  for (IHostUnknown* given : {static_cast<IHostUnknown*>(nullptr), context}) {
    IHostUnknown* passed = given ? contextInterface : nullptr;
    const std::string with = given ? " with a context" : " without a context";
    bool16 claimed = kFalse;
    series.Run(
        CallName("CanResolve", shape) + with,
        [&]() -> IHostUnknown* {
          claimed = provider->CanResolve(passed, source, given);
          return nullptr;
        },
        object);
    if (claimed) {
      series.Run(
          CallName("Resolve", shape) + with,
          [&] { return provider->Resolve(passed, source, given); }, object);
    }
    series.Rewind();
  }

  // The same through the broker, with the provider listed alone.
  auto broker = bench.MakeBroker();
  auto conduit = host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);
  if (conduit && bench.Session().GetServiceRegistry().AddProvider(subject.object.get())) {
    for (const bool skip : {false, true}) {
      OptionMap options;
      series.Run(
          "the broker's Process(" + shape.name + ")",
          [&] { return conduit->Process(source, options, skip); }, object);
      series.Rewind();
    }
    OptionMap options;
    series.Run(
        "the broker's Handle(" + shape.name + ")",
        [&] { return conduit->Handle(source, options, kFalse); }, object);
    series.Rewind();
    series.Run(
        "the broker's Resolve(" + shape.name + ")",
        [&] { return conduit->Resolve(source, context); }, object);
    bench.Session().GetServiceRegistry().RemoveProvider(subject.object.get());
  }
  conduit.Reset();
  broker.Reset();
  series.Results().Done(subject);
}

void SupplierSeries(Bench& bench, const ClassMetadata& type, const AskedProvider& asked) {
  auto subject = MakeSupplier(bench, type);
  if (!subject) return;
  host::HostObject* fake = asked.object.get();
  IConduitProvider* provider = asked.provider.get();
  const Shape shape{"text", "notes.txt", "two lines\nof text\n"};
  Series series(bench, shape);
  const std::string& about = asked.about;
  bool16 applies = kFalse;
  series.Run(
      "AppliesTo(" + about + ")",
      [&]() -> IHostUnknown* {
        applies = subject.part->AppliesTo(provider);
        return nullptr;
      },
      subject.object.get(), fake);
  if (applies) {
    series.Run(
        "SupplyOptions(defaults, " + about + ")",
        [&]() -> IHostUnknown* {
          OptionMap defaults;
          defaults.emplace("fake", "default");
          OptionMap supplied = subject.part->SupplyOptions(defaults, provider);
          return nullptr;
        },
        subject.object.get(), fake);
  }
  // Through the broker: the fake provider takes the source, and the supplier is asked.
  auto broker = bench.MakeBroker();
  auto conduit = host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);
  auto& registry = bench.Session().GetServiceRegistry();
  if (conduit && registry.AddProvider(fake) && registry.AddProvider(subject.object.get())) {
    OptionMap options;
    series.Run(
        "the broker's Process(text) with " + about,
        [&] { return conduit->Process(series.Source(), options, kFalse); }, subject.object.get());
  }
  registry.RemoveProvider(fake);
  registry.RemoveProvider(subject.object.get());
  conduit.Reset();
  broker.Reset();
  series.Results().Done(subject);
}

}  // namespace

void CheckReferences(Bench& bench, const ClassMetadata& type) {
  const LedgerMark mark;
  if (type.role == Role::kProvider) {
    for (const Shape& shape : PlainShapes(bench.Line().samples)) ProviderSeries(bench, type, shape);
  } else {
    for (const AskedProvider& asked : AskedProviders(bench)) SupplierSeries(bench, type, asked);
  }
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find("its calls left " + left + " once its objects and results were released");
  }
}

}  // namespace app::validate
