// Ranking: GetPriority answers the same at every call, as the broker's sort relies on.
#include <climits>

#include "conduit/Ids.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"

namespace app::validate {
namespace {

// How often the priority is asked directly; a sort of a few providers asks about as often.
constexpr int kAsks = 64;

void Unstable(Bench& bench, const std::string& when, int32 first, int32 other) {
  bench.Find("GetPriority answered " + std::to_string(first) + " and then " +
             std::to_string(other) + " " + when +
             ": the broker sorts by it and relies on the same answer at every call");
}

}  // namespace

void CheckRanking(Bench& bench, const ClassMetadata& type) {
  auto subject = MakeProvider(bench, type);
  if (!subject) return;
  IConduitProvider* provider = subject.part.get();
  int32 first = 0;
  if (bench.Call("GetPriority()", [&] { first = provider->GetPriority(); }) != Thrown::kNothing) {
    return;
  }
  // Asked again and again, and between the other calls of a ranking and an offer.
  const std::vector<Shape> shapes = PlainShapes(bench.Line().samples);
  for (int ask = 0; ask < kAsks; ++ask) {
    int32 again = first;
    if (ask % 8 == 7) {
      auto source = ShapedStream::Create(shapes[static_cast<std::size_t>(ask / 8) % shapes.size()]);
      bench.Call("CanHandle, between the priorities",
                 [&] { provider->CanHandle(nullptr, source.get()); });
    }
    if (bench.Call("GetPriority()", [&] { again = provider->GetPriority(); }) != Thrown::kNothing) {
      return;
    }
    if (again != first) {
      Unstable(bench, "when asked " + std::to_string(ask + 2) + " times", first, again);
      return;
    }
  }

  // Among fakes of the same and of the nearest priorities, and of the extremes, as the broker
  // ranks them: every answer of one ranking is the same.
  PriorityWatch* watch = nullptr;
  auto watched = MakeWatchedProvider(host::QueryInterfaceAs<IConduitProvider>(
                                         subject.object.get(), conduit::kIID_IConduitProvider),
                                     &watch);
  auto& registry = bench.Session().GetServiceRegistry();
  std::vector<host::InterfacePtr<host::HostObject>> fakes;
  for (const int32 priority : {first, first, INT_MAX, INT_MIN, first == INT_MAX ? 0 : first + 1,
                               first == INT_MIN ? 0 : first - 1, 0, first}) {
    FakeProvider fake;
    fake.priority = priority;
    fakes.push_back(MakeFake(fake));
    registry.AddProvider(fakes.back().get());
  }
  registry.AddProvider(watched.get());
  auto broker = bench.MakeBroker();
  auto conduit = host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);
  // Held until the plug-in's object is released: one that carries no reference of its own would
  // die with the validator's release, under a plug-in that still holds it.
  HeldResults results(bench);
  std::vector<host::InterfacePtr<ShapedStream>> sources;
  for (const Shape& shape : shapes) {
    if (!conduit) break;
    sources.push_back(ShapedStream::Create(shape));
    OptionMap options;
    IHostUnknown* result = nullptr;
    watch->Forget();
    const std::string call =
        "the broker's Process(" + shape.name + "), ranking the provider among fakes";
    if (bench.Call(call, [&] {
          result = conduit->Process(sources.back().get(), options, kFalse);
        }) == Thrown::kNothing) {
      results.Hold(call, result, {sources.back().get()});
    }
    int32 other = 0;
    if (watch->Unstable(first, other)) {
      Unstable(bench, "while the broker ranked it", first, other);
      break;
    }
  }
  registry.RemoveAll();
  conduit.Reset();
  broker.Reset();
  fakes.clear();
  watched.Reset();
  results.Done(subject);
}

}  // namespace app::validate
