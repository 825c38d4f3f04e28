// Sources: a provider gets sources of many shapes and must neither crash, nor throw anything but
// std::bad_alloc, nor hang; and CanHandle must not depend on where the source was left.
#include "host/ErrorUtils.h"
#include "validate/Checks.h"

namespace app::validate {
namespace {

const char* YesNo(bool16 answer) { return answer ? "yes" : "no"; }

// The broker's calls for one source, on a fresh object.
void Offer(Bench& bench, const ClassMetadata& type, const Shape& shape) {
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  auto subject = MakeProvider(bench, type);
  if (!subject) return;
  IConduitProvider* provider = subject.part.get();
  auto source = ShapedStream::Create(shape);
  const ResolveContext context = MakeResolveContext(bench);
  HeldResults results(bench);
  const std::vector<const void*> known = {source.get(), context.object.get(), context.interface};
  const auto work = [&](const std::string& call, const std::function<IHostUnknown*()>& body) {
    IHostUnknown* result = nullptr;
    if (bench.Call(call, [&] { result = body(); }) == Thrown::kNothing) {
      results.Hold(call, result, known);
    }
  };

  bool16 accepted = kFalse;
  if (bench.Call(CallName("CanHandle", shape), [&] {
        accepted = provider->CanHandle(nullptr, source.get());
      }) != Thrown::kNothing) {
    return;
  }
  if (accepted) {
    OptionMap options;
    if (bench.Call(CallName("GetDefaultOptions", shape), [&] {
          options = provider->GetDefaultOptions(nullptr, source.get());
        }) == Thrown::kNothing) {
      if (options.empty()) {
        work(CallName("ProcessWithoutOptions", shape),
             [&] { return provider->ProcessWithoutOptions(nullptr, source.get(), nullptr); });
      } else {
        work(CallName("Process", shape),
             [&] { return provider->Process(nullptr, source.get(), options); });
      }
      source->SetPosition(0, kStreamFromStart);
      work(CallName("Handle", shape),
           [&] { return provider->Handle(nullptr, source.get(), options); });
    }
  }
  source->SetPosition(0, kStreamFromStart);
  bool16 claimed = kFalse;
  if (bench.Call(CallName("CanResolve", shape),
                 [&] {
                   claimed =
                       provider->CanResolve(context.interface, source.get(), context.object.get());
                 }) == Thrown::kNothing &&
      claimed) {
    work(CallName("Resolve", shape),
         [&] { return provider->Resolve(context.interface, source.get(), context.object.get()); });
  }
  results.Done(subject);

  // Where the source was left must not change the answer.
  if (shape.start != 0 || shape.failingSetPosition || shape.mostPerRead < 4096) return;
  const auto length = static_cast<int32>(shape.bytes.size());
  for (const int32 start : {length / 2, length}) {
    if (start == 0) continue;
    Shape moved = shape;
    moved.start = start;
    auto elsewhere = ShapedStream::Create(moved);
    auto fresh = MakeProvider(bench, type);
    if (!fresh) return;
    bool16 answer = accepted;
    const char* where = start == length ? "at its end" : "in its middle";
    if (bench.Call("CanHandle(" + shape.name + ", left " + where + ")", [&] {
          answer = fresh.part->CanHandle(nullptr, elsewhere.get());
        }) != Thrown::kNothing) {
      return;
    }
    if (!answer != !accepted) {
      bench.Find("CanHandle answered " + std::string(YesNo(accepted)) + " for " + shape.name +
                 " at its start and " + YesNo(answer) + " when the source was left " + where +
                 ": CanHandle must not depend on where the source was left (read it from its "
                 "start)");
      return;
    }
  }
}

}  // namespace

void CheckSources(Bench& bench, const ClassMetadata& type) {
  const LedgerMark mark;
  for (const Shape& shape : SourceShapes(bench.Line().strictness, bench.Line().samples)) {
    Offer(bench, type, shape);
  }
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find("its calls on sources of every shape left " + left +
               " once its objects and results were released");
  }
}

}  // namespace app::validate
