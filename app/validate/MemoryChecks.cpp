// Memory: every host allocation of each call is made to fail in turn, once and from then on (the
// first few alone, once each, below the strictness of the whole sweep); the plug-in may throw
// std::bad_alloc or answer nil, and must leak nothing and keep no reference.
#include <algorithm>

#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/Ledger.h"
#include "validate/Checks.h"
#include "validate/Fakes.h"

namespace app::validate {
namespace {

// One call under test: `prepare` runs before the failure is armed (the calls the broker makes
// first), `call` under it. Both get the fresh object.
template <class Interface>
struct Operation {
  std::string name;
  std::function<void(Interface&, IHostStream&)> prepare;
  std::function<IHostUnknown*(Interface&, IHostStream&)> call;
};

std::string Failing(int64 n, host::FailureMode mode) {
  return "with host allocation " + std::to_string(n) + " failing" +
         (mode == host::FailureMode::kOnce ? " once" : " and every one after it");
}

// Runs `operation` on a fresh object, with allocation `n` failing (none when 0); answers how
// many host allocations the call asked for, or -1 when it could not run.
template <class Interface>
int64 Attempt(Bench& bench, const std::function<Subject<Interface>()>& make, const Shape& shape,
              const Operation<Interface>& operation, int64 n, host::FailureMode mode) {
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  const LedgerMark mark;
  const std::string call = operation.name + (n ? " " + Failing(n, mode) : "");
  int64 used = -1;
  {
    auto subject = make();
    if (!subject) return -1;
    auto source = ShapedStream::Create(shape);
    HeldResults results(bench);
    if (operation.prepare && bench.Call(operation.name + ", the calls before it", [&] {
          operation.prepare(*subject.part, *source);
        }) != Thrown::kNothing) {
      return -1;
    }
    IHostUnknown* result = nullptr;
    const int64 before = host::Ledger::TotalAllocations();
    Thrown thrown;
    {
      const host::AllocationFailure failure(n, mode);
      thrown = bench.Call(call, [&] { result = operation.call(*subject.part, *source); });
    }
    used = host::Ledger::TotalAllocations() - before;
    if (thrown == Thrown::kNothing) results.Hold(call, result, {source.get()});
    results.Done(subject);
  }
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find(call + " left " + left + " once its object and result were released");
    return -1;
  }
  return used;
}

// Below the strictness of the whole sweep, the first allocations of each call fail once each:
// where most leaks under failure are (the work's first steps), at a fraction of the cost.
constexpr int kWholeSweepLevel = 7;
constexpr int64 kFirstAllocations = 16;

bool Whole(const Bench& bench) { return bench.Line().strictness >= kWholeSweepLevel; }

template <class Interface>
void Sweep(Bench& bench, const std::function<Subject<Interface>()>& make, const Shape& shape,
           const Operation<Interface>& operation) {
  const int64 allocations = Attempt(bench, make, shape, operation, 0, host::FailureMode::kOnce);
  const int64 swept = Whole(bench) ? allocations : std::min(allocations, kFirstAllocations);
  // A leak without any failure is the references check's finding; each failure would repeat it.
  for (int64 n = 1; n <= swept; ++n) {
    for (const auto mode : {host::FailureMode::kOnce, host::FailureMode::kFromThenOn}) {
      if (!Whole(bench) && mode == host::FailureMode::kFromThenOn) continue;
      if (Attempt(bench, make, shape, operation, n, mode) < 0) return;
    }
  }
}

// The object itself: an implementation's Create answers nil when the host has no memory, and the
// parts made by then are destroyed.
void SweepCreation(Bench& bench, const ClassMetadata& type) {
  // Past the object's last allocation, nothing fails and the object is made.
  const int64 last = Whole(bench) ? 100000 : kFirstAllocations + 1;
  for (int64 n = 1; n < last; ++n) {
    bool made = false;
    for (const auto mode : {host::FailureMode::kOnce, host::FailureMode::kFromThenOn}) {
      if (!Whole(bench) && mode == host::FailureMode::kFromThenOn) continue;
      const LedgerMark mark;
      const std::string call = "making its object " + Failing(n, mode);
      {
        host::InterfacePtr<host::HostObject> object;
        const int64 failed = host::Ledger::FailedAllocations();
        const host::AllocationFailure failure(n, mode);
        bench.Call(call, [&] { object = bench.Make(type.id); });
        made = made || (object && host::Ledger::FailedAllocations() == failed);
      }
      if (const std::string left = mark.Left(); !left.empty()) {
        bench.Find(call + " left " + left);
        return;
      }
    }
    if (made) return;
  }
}

void SweepProvider(Bench& bench, const ClassMetadata& type) {
  const std::function<Subject<IConduitProvider>()> make = [&] { return MakeProvider(bench, type); };
  // A source that the provider takes, and one it declines, if there are.
  std::vector<std::pair<Shape, bool>> offered;
  for (const Shape& shape : PlainShapes(bench.Line().samples)) {
    auto subject = make();
    if (!subject) return;
    auto source = ShapedStream::Create(shape);
    bool16 accepted = kFalse;
    bench.Call(CallName("CanHandle", shape),
               [&] { accepted = subject.part->CanHandle(nullptr, source.get()); });
    const bool taken = accepted != kFalse;
    const bool seen = std::any_of(offered.begin(), offered.end(),
                                  [&](const auto& entry) { return entry.second == taken; });
    if (!seen) offered.emplace_back(shape, taken);
  }
  using P = IConduitProvider;
  for (const auto& [shape, taken] : offered) {
    Sweep<P>(bench, make, shape, {CallName("CanHandle", shape), nullptr, [](P& p, IHostStream& s) {
                                    p.CanHandle(nullptr, &s);
                                    return static_cast<IHostUnknown*>(nullptr);
                                  }});
    Sweep<P>(bench, make, shape,
             {CallName("CanResolve", shape), nullptr, [&](P& p, IHostStream& s) {
                p.CanResolve(nullptr, &s, nullptr);
                return static_cast<IHostUnknown*>(nullptr);
              }});
    if (!taken) continue;
    const auto accept = [](P& p, IHostStream& s) { p.CanHandle(nullptr, &s); };
    Sweep<P>(bench, make, shape,
             {CallName("GetDefaultOptions", shape), accept, [](P& p, IHostStream& s) {
                OptionMap defaults = p.GetDefaultOptions(nullptr, &s);
                return static_cast<IHostUnknown*>(nullptr);
              }});
    Sweep<P>(bench, make, shape, {CallName("Process", shape), accept, [](P& p, IHostStream& s) {
                                    OptionMap options;
                                    options.emplace("option", "value");
                                    return p.Process(nullptr, &s, options);
                                  }});
    Sweep<P>(bench, make, shape,
             {CallName("ProcessWithoutOptions", shape), accept,
              [](P& p, IHostStream& s) { return p.ProcessWithoutOptions(nullptr, &s, nullptr); }});
    Sweep<P>(bench, make, shape, {CallName("Handle", shape), accept, [](P& p, IHostStream& s) {
                                    OptionMap options;
                                    return p.Handle(nullptr, &s, options);
                                  }});
    // The whole of the broker's Process, with the provider listed alone.
    Sweep<P>(bench, make, shape,
             {"the broker's " + CallName("Process", shape), nullptr, [&](P& p, IHostStream& s) {
                auto object = host::QueryInterfaceAs<IHostUnknown>(&p, kIID_IHostUnknown);
                auto broker = bench.MakeBroker();
                auto conduit =
                    host::QueryInterfaceAs<IConduit>(broker.get(), conduit::kIID_IConduit);
                auto& registry = bench.Session().GetServiceRegistry();
                // Made before the provider is listed: Microsoft's std::map allocates when it is
                // made, and its failure would leave the provider listed.
                OptionMap options;
                if (!conduit || !registry.AddProvider(object.get()))
                  return static_cast<IHostUnknown*>(nullptr);
                IHostUnknown* result = nullptr;
                try {
                  result = conduit->Process(&s, options, kFalse);
                } catch (...) {
                  registry.RemoveProvider(object.get());
                  throw;
                }
                registry.RemoveProvider(object.get());
                return result;
              }});
  }
}

void SweepSupplier(Bench& bench, const ClassMetadata& type) {
  const std::function<Subject<IOptionSupplier>()> make = [&] { return MakeSupplier(bench, type); };
  const Shape shape{"text", "notes.txt", "two lines\nof text\n"};
  using S = IOptionSupplier;
  for (const AskedProvider& asked : AskedProviders(bench)) {
    IConduitProvider* about = asked.provider.get();
    const std::string& named = asked.about;
    bool16 applies = kFalse;
    {
      auto subject = make();
      if (!subject) return;
      bench.Call("AppliesTo(" + named + ")", [&] { applies = subject.part->AppliesTo(about); });
    }
    Sweep<S>(bench, make, shape, {"AppliesTo(" + named + ")", nullptr, [about](S& s, IHostStream&) {
                                    s.AppliesTo(about);
                                    return static_cast<IHostUnknown*>(nullptr);
                                  }});
    if (!applies) continue;
    Sweep<S>(bench, make, shape,
             {"SupplyOptions(defaults, " + named + ")", nullptr, [about](S& s, IHostStream&) {
                OptionMap defaults;
                defaults.emplace("delimiter", ",");
                OptionMap supplied = s.SupplyOptions(defaults, about);
                return static_cast<IHostUnknown*>(nullptr);
              }});
  }
}

}  // namespace

void CheckMemory(Bench& bench, const ClassMetadata& type) {
  SweepCreation(bench, type);
  if (type.role == Role::kProvider) {
    SweepProvider(bench, type);
  } else {
    SweepSupplier(bench, type);
  }
}

}  // namespace app::validate
