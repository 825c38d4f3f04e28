// The random run: for --seconds, the broker's three operations with the plug-in listed among
// fakes of every kind, on sources of every shape, with options or none, a context or none, an
// error code of 2 left over or not, and from strictness 9 on a host allocation failing. After each
// operation, everything must be as the contract allows: no exception but std::bad_alloc, every
// reference where it was, a result with exactly its caller's reference, the same priority all
// through the ranking, and no host memory left once the objects are released.
#include <chrono>
#include <random>

#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/Ledger.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"

namespace app::validate {
namespace {

using Random = std::mt19937_64;

bool OneIn(Random& random, unsigned n) { return random() % n == 0; }

FakeProvider RandomProvider(Random& random, int32 near) {
  FakeProvider fake;
  static const char* const kNames[] = {"csv", "xml", "text", "fake"};
  fake.name = kNames[random() % 4];
  // Around the plug-in's priority, so that the sort compares it often, and now and then anywhere.
  fake.priority =
      OneIn(random, 4) ? static_cast<int32>(random()) : near + static_cast<int32>(random() % 5) - 2;
  fake.accepts = OneIn(random, 2);
  fake.claims = OneIn(random, 4);
  fake.gives = !OneIn(random, 4);
  fake.hasDefaults = OneIn(random, 2);
  fake.errorCode = OneIn(random, 10) ? 2 : 0;
  return fake;
}

FakeSupplier RandomSupplier(Random& random) {
  static const char* const kApplies[] = {"*", "csv", "xml", "text", "nobody"};
  return {kApplies[random() % 5], OneIn(random, 3)};
}

enum class Operation { kHandle, kResolve, kProcess };

class Run {
 public:
  Run(Bench& bench, const ClassMetadata& type, std::uint64_t seed)
      : bench_(bench),
        type_(type),
        seed_(seed),
        random_(seed ^ type.id),
        shapes_(SourceShapes(5, bench.Line().samples)) {}

  // One operation; false once the run cannot go on.
  bool Once(int index) {
    ErrorUtils::SetGlobalErrorCode(OneIn(random_, 8) ? 2 : 0, nullptr, nullptr, nullptr);
    const LedgerMark mark;
    {
      if (!Operate(index)) return false;
    }
    if (const std::string left = mark.Left(); !left.empty()) {
      bench_.Find(Where(index) + " left " + left + " once its objects and results were released");
      return false;
    }
    return true;
  }

 private:
  std::string Where(int index) const {
    return "run " + std::to_string(index) + " of seed " + std::to_string(seed_);
  }

  bool Operate(int index) {
    auto& registry = bench_.Session().GetServiceRegistry();
    const bool provider = type_.role == Role::kProvider;
    Subject<IConduitProvider> asProvider;
    Subject<IOptionSupplier> asSupplier;
    host::InterfacePtr<host::HostObject> listed;
    PriorityWatch* watch = nullptr;
    int32 near = 0;
    if (provider) {
      asProvider = MakeProvider(bench_, type_);
      if (!asProvider) return false;
      IConduitProvider* plugIn = asProvider.part.get();
      if (bench_.Call(
              "GetPriority()", [&] { near = plugIn->GetPriority(); }, false) != Thrown::kNothing) {
        return false;
      }
      listed = MakeWatchedProvider(host::QueryInterfaceAs<IConduitProvider>(
                                       asProvider.object.get(), conduit::kIID_IConduitProvider),
                                   &watch);
    } else {
      asSupplier = MakeSupplier(bench_, type_);
      if (!asSupplier) return false;
      listed = host::InterfacePtr<host::HostObject>::Retain(asSupplier.object.get());
    }

    // The plug-in at a random place among the fakes: suppliers are asked in registry order.
    std::vector<host::InterfacePtr<host::HostObject>> fakes;
    const auto providers = random_() % 5, suppliers = random_() % 3;
    for (unsigned i = 0; i < providers; ++i)
      fakes.push_back(MakeFake(RandomProvider(random_, near)));
    for (unsigned i = 0; i < suppliers; ++i) fakes.push_back(MakeFake(RandomSupplier(random_)));
    const std::size_t place = random_() % (fakes.size() + 1);
    for (std::size_t i = 0; i <= fakes.size(); ++i) {
      if (i == place) registry.AddProvider(listed.get());
      if (i < fakes.size()) registry.AddProvider(fakes[i].get());
    }

    const Shape& shape = shapes_[random_() % shapes_.size()];
    auto source = ShapedStream::Create(shape);
    const ResolveContext context = MakeResolveContext(bench_);
    const auto operation = static_cast<Operation>(random_() % 3);
    OptionMap options;
    if (OneIn(random_, 3)) options.emplace("given", "by the caller");
    const bool16 skip = OneIn(random_, 4);
    const bool withContext = OneIn(random_, 2);

    ReferenceWatch references;
    bench_.WatchHost(references);
    const ShapedStream* stream = source.get();
    references.Watch(
        "the source", [stream] { return stream->GetRefCount(); }, stream);
    references.Watch("the context", context.object.get());
    references.Watch("its own object",
                     provider ? asProvider.object.get() : asSupplier.object.get());
    for (const auto& fake : fakes) references.Watch("a fake", fake.get());

    static const char* const kOperations[] = {"Handle", "Resolve", "Process"};
    const std::string call = Where(index) + ": the broker's " +
                             kOperations[static_cast<int>(operation)] + "(" + shape.name + ")";
    auto broker = bench_.MakeBroker();
    auto conduit = host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);
    IHostUnknown* result = nullptr;
    Thrown thrown = Thrown::kNothing;
    if (conduit) {
      const int strictness = bench_.Line().strictness;
      const bool failing = strictness >= 9 && OneIn(random_, 4);
      const auto mode = strictness >= 10 && OneIn(random_, 2) ? host::FailureMode::kFromThenOn
                                                              : host::FailureMode::kOnce;
      const host::AllocationFailure failure(failing ? 1 + random_() % 64 : 0, mode);
      thrown = bench_.Call(call, [&] {
        switch (operation) {
          case Operation::kHandle:
            result = conduit->Handle(source.get(), options, skip);
            break;
          case Operation::kResolve:
            result = conduit->Resolve(source.get(), withContext ? context.object.get() : nullptr);
            break;
          case Operation::kProcess:
            result = conduit->Process(source.get(), options, skip);
            break;
        }
      });
    }
    HeldResults results(bench_);
    const std::vector<const void*> known = {source.get(), context.object.get()};
    if (thrown == Thrown::kNothing) {
      const host::HostObject* owner = nullptr;
      const bool checkable = CheckResult(result, known, &owner).empty();
      ReportChanges(bench_, call, references, checkable ? (owner ? owner : result) : nullptr);
      results.Hold(call, result, known);
    } else {
      ReportChanges(bench_, call + ", which threw", references);
    }
    int32 first = 0, other = 0;
    if (watch && watch->Unstable(first, other)) {
      bench_.Find(call + ": GetPriority answered " + std::to_string(first) + " and then " +
                  std::to_string(other) + " while the broker ranked it");
    }
    registry.RemoveAll();
    conduit.Reset();
    broker.Reset();
    fakes.clear();
    listed.Reset();
    if (provider) {
      results.Done(asProvider);
    } else {
      results.Done(asSupplier);
    }
    return thrown != Thrown::kOther;
  }

  Bench& bench_;
  const ClassMetadata& type_;
  const std::uint64_t seed_;
  Random random_;
  const std::vector<Shape> shapes_;
};

}  // namespace

void CheckRandomRun(Bench& bench, const ClassMetadata& type) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long long>(bench.Line().seconds * 1000));
  Run run(bench, type, bench.Line().seed);
  // Runs on to the end of its time, or to its first fault: later runs would repeat it.
  for (int index = 1; std::chrono::steady_clock::now() < end; ++index) {
    const int findings = bench.Report().Findings();
    if (!run.Once(index) || bench.Report().Findings() > findings) break;
  }
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
}

}  // namespace app::validate
