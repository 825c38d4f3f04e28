// Side effects: the plug-in's first calls, each on a plain source, watched for what they do to
// the host's process behind its back: the working directory or the environment changed, a thread
// left running once the call returned, or seconds spent on a small source (not a hang, but the
// host's user waits). What a call changed is put back, so that later calls start alike.
#include <algorithm>
#include <chrono>
#include <thread>

#include "validate/Checks.h"
#include "validate/ProcessState.h"
#include "validate/Threads.h"

namespace app::validate {
namespace {

using Clock = std::chrono::steady_clock;

// Slower than this on a small source, a call is a finding; it must stay well under the time that
// makes a hang, and above what a sound call takes in a sanitizer's build on a slow machine.
constexpr auto kSlow = std::chrono::seconds(1);
constexpr std::size_t kSmall = 64 * 1024;
// How long a thread that a call started may take to end once the call returned.
constexpr auto kThreadGrace = std::chrono::milliseconds(250);

class Effects {
 public:
  explicit Effects(Bench& bench) : bench_(bench) {}

  // Makes `call` as Bench::Call does, and reports what it left in the process. `bytes` is the
  // size of the source it works on, or -1 for none; a call on a large source may take its time.
  Thrown Watch(const std::string& call, long long bytes, const std::function<void()>& body) {
    const ProcessState before = ProcessState::Now();
    const std::vector<Threads::Id> threads = Threads::All();
    const auto start = Clock::now();
    const Thrown thrown = bench_.Call(call, body);
    const auto took = Clock::now() - start;

    const ProcessState after = ProcessState::Now();
    for (const std::string& change : after.ChangesSince(before)) {
      bench_.Find(call + " " + change +
                  ": the host's process is the host's (its paths and its child processes go by "
                  "them)");
    }
    ProcessState::Restore(before);

    const std::vector<Threads::Id> left = ThreadsLeft(threads);
    for (const Threads::Id thread : left) Threads::StartedDuring(thread, call);
    if (!left.empty()) {
      bench_.Find(call + " left " + std::to_string(left.size()) + " more thread" +
                  (left.size() == 1 ? "" : "s") +
                  " running once it returned: a plug-in's thread ends before the call that "
                  "started it returns, or the host cannot unload the module");
    }

    // A limit at or below the slow one makes it a hang first.
    const bool slowIsNoHang =
        bench_.Line().callSeconds > 2 * std::chrono::duration<double>(kSlow).count();
    if (static_cast<unsigned long long>(bytes + 1) <= kSmall && took > kSlow && slowIsNoHang) {
      bench_.Find(call + " took more than " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSlow).count()) +
                  " s" + (bytes >= 0 ? " on a source of " + std::to_string(bytes) + " bytes" : "") +
                  ": the host's user waits on every such call");
    }
    return thrown;
  }

 private:
  // The threads that were not among `before` and still run after a short grace.
  static std::vector<Threads::Id> ThreadsLeft(const std::vector<Threads::Id>& before) {
    const auto deadline = Clock::now() + kThreadGrace;
    for (;;) {
      std::vector<Threads::Id> now = Threads::All();
      std::vector<Threads::Id> added;
      for (const Threads::Id thread : now) {
        if (std::find(before.begin(), before.end(), thread) == before.end())
          added.push_back(thread);
      }
      if (added.empty() || Clock::now() >= deadline) return added;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  Bench& bench_;
};

void ProviderEffects(Bench& bench, const ClassMetadata& type) {
  Effects effects(bench);
  for (const Shape& shape : PlainShapes(bench.Line().samples)) {
    auto subject = MakeProvider(bench, type);
    if (!subject) return;
    IConduitProvider* provider = subject.part.get();
    auto source = ShapedStream::Create(shape);
    const auto bytes = static_cast<long long>(shape.bytes.size());
    HeldResults results(bench);
    const auto work = [&](const std::string& call, const std::function<IHostUnknown*()>& body) {
      IHostUnknown* result = nullptr;
      if (effects.Watch(call, bytes, [&] { result = body(); }) == Thrown::kNothing) {
        results.Hold(call, result, {source.get(), static_cast<const IHostStream*>(source.get())});
      }
    };
    effects.Watch("GetPriority()", -1, [&] { provider->GetPriority(); });
    effects.Watch("GetName()", -1, [&] { const HostString name = provider->GetName(); });
    bool16 accepted = kFalse;
    if (effects.Watch(CallName("CanHandle", shape), bytes,
                      [&] { accepted = provider->CanHandle(nullptr, source.get()); }) ==
            Thrown::kNothing &&
        accepted) {
      OptionMap options;
      if (effects.Watch(CallName("GetDefaultOptions", shape), bytes, [&] {
            options = provider->GetDefaultOptions(nullptr, source.get());
          }) == Thrown::kNothing) {
        if (!options.empty()) {
          work(CallName("Process", shape),
               [&] { return provider->Process(nullptr, source.get(), options); });
          source->SetPosition(0, kStreamFromStart);
        }
        work(CallName("ProcessWithoutOptions", shape),
             [&] { return provider->ProcessWithoutOptions(nullptr, source.get(), nullptr); });
        source->SetPosition(0, kStreamFromStart);
        work(CallName("Handle", shape),
             [&] { return provider->Handle(nullptr, source.get(), options); });
      }
    }
    source->SetPosition(0, kStreamFromStart);
    effects.Watch(CallName("CanResolve", shape), bytes,
                  [&] { provider->CanResolve(nullptr, source.get(), nullptr); });
    results.Done(subject);
  }
}

void SupplierEffects(Bench& bench, const ClassMetadata& type) {
  Effects effects(bench);
  auto subject = MakeSupplier(bench, type);
  if (!subject) return;
  for (const AskedProvider& asked : AskedProviders(bench)) {
    bool16 applies = kFalse;
    if (effects.Watch("AppliesTo(" + asked.about + ")", -1,
                      [&] { applies = subject.part->AppliesTo(asked.provider.get()); }) !=
            Thrown::kNothing ||
        !applies) {
      continue;
    }
    effects.Watch("SupplyOptions(defaults, " + asked.about + ")", -1, [&] {
      OptionMap defaults;
      defaults.emplace("delimiter", ",");
      const OptionMap supplied = subject.part->SupplyOptions(defaults, asked.provider.get());
    });
  }
}

}  // namespace

void CheckEffects(Bench& bench, const ClassMetadata& type) {
  if (type.role == Role::kProvider) {
    ProviderEffects(bench, type);
  } else {
    SupplierEffects(bench, type);
  }
}

}  // namespace app::validate
