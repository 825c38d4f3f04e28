// Results: a provider's answers compared with each other. The same source gets the same answer
// the second time and after other sources; a plain source that CanHandle took gets a result or a
// reason; the work reads the source from its start wherever it was left; and a CanHandle that
// takes a source leaves no error code 2, which stops the broker before the work.
#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/ErrorUtils.h"
#include "host/application/GlobalError.h"
#include "validate/Checks.h"

namespace app::validate {
namespace {

// Longer answers are cut in findings; they are compared whole.
constexpr std::size_t kMostShown = 240;

enum class Where { kStart, kMiddle, kEnd };

const char* Words(Where where) {
  switch (where) {
    case Where::kStart:
      return "with the source at its start";
    case Where::kMiddle:
      return "with the source left in its middle";
    case Where::kEnd:
      return "with the source left at its end";
  }
  return "";
}

struct Answer {
  std::string call;       // the work's, e.g. "Process(text)"
  bool accepted = false;  // CanHandle took it
  bool taken = false;     // CanHandle took it, and the work ran to its end
  std::string text;       // the result in words
  bool nil = false;       // no result
  int32 code = 0;         // the error code after the work
  int32 codeOfTest = 0;   // the error code that CanHandle left
};

std::string Shown(const std::string& text) {
  return text.size() <= kMostShown ? text : text.substr(0, kMostShown) + "...";
}

// The result in words, read through the attribute list's queries when it is one.
std::string Describe(Bench& bench, IHostUnknown* result, const IHostStream* source) {
  if (!result) return "nil";
  if (result == source) return "the source";
  std::string text;
  bench.Call(
      "reading the result",
      [&] {
        auto list =
            host::QueryInterfaceAs<IConduitAttributes>(result, conduit::kIID_IConduitAttributes);
        if (!list) {
          text = "an object that is no attribute list";
          return;
        }
        const int32 length = list->GetLength();
        for (int32 i = 0; i < length; ++i) {
          WideString name, uri, value;
          list->GetQName(static_cast<uint32>(i), name);
          list->GetValue(static_cast<uint32>(i), value);
          const bool hasUri = list->GetURI(static_cast<uint32>(i), uri) && !uri.IsEmpty();
          text += (text.empty() ? "" : ", ") + (hasUri ? "{" + uri.ToUTF8() + "}" : "") +
                  name.ToUTF8() + "=\"" + value.ToUTF8() + "\"";
        }
        text = "{" + text + "}";
      },
      false);
  return text;
}

// Works on one fresh object, as the broker asks: CanHandle, GetDefaultOptions, and the work
// (Process, or ProcessWithoutOptions when the defaults are empty), with the source put where
// each of `places` says before the work.
std::vector<Answer> Work(Bench& bench, const ClassMetadata& type, const Shape& shape,
                         const std::vector<Where>& places) {
  std::vector<Answer> answers;
  auto subject = MakeProvider(bench, type);
  if (!subject) return answers;
  IConduitProvider* provider = subject.part.get();
  HeldResults results(bench);
  for (const Where where : places) {
    Answer answer;
    ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
    auto source = ShapedStream::Create(shape);
    bool16 accepted = kFalse;
    if (bench.Call(CallName("CanHandle", shape),
                   [&] { accepted = provider->CanHandle(nullptr, source.get()); }) !=
            Thrown::kNothing ||
        !accepted) {
      answers.push_back(answer);
      continue;
    }
    answer.accepted = true;
    answer.codeOfTest = ErrorUtils::GetGlobalErrorCode();
    // What the work says is its own.
    ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
    OptionMap options;
    if (bench.Call(CallName("GetDefaultOptions", shape), [&] {
          options = provider->GetDefaultOptions(nullptr, source.get());
        }) != Thrown::kNothing) {
      answers.push_back(answer);
      continue;
    }
    const int32 length = source->GetLength();
    source->SetPosition(where == Where::kStart ? 0
                        : where == Where::kEnd ? length
                                               : length / 2,
                        kStreamFromStart);
    const std::string call = CallName(options.empty() ? "ProcessWithoutOptions" : "Process", shape);
    answer.call = call;
    IHostUnknown* result = nullptr;
    if (bench.Call(call, [&] {
          result = options.empty() ? provider->ProcessWithoutOptions(nullptr, source.get(), nullptr)
                                   : provider->Process(nullptr, source.get(), options);
        }) != Thrown::kNothing) {
      answers.push_back(answer);
      continue;
    }
    answer.code = ErrorUtils::GetGlobalErrorCode();
    const host::HostObject* owner = nullptr;
    if (CheckResult(result, {source.get()}, &owner).empty()) {
      answer.taken = true;
      answer.nil = result == nullptr;
      answer.text = Describe(bench, result, source.get());
      if (answer.nil && answer.code != 0) {
        const std::string message = host::GlobalErrorMessage();
        answer.text += " (error code " + std::to_string(answer.code) +
                       (message.empty() ? "" : ": " + message) + ")";
      }
    }
    // The references check reports what is wrong with a result; here it is only held.
    results.Hold(call, result, {source.get(), static_cast<const IHostStream*>(source.get())});
    answers.push_back(answer);
  }
  results.Done(subject);
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  return answers;
}

}  // namespace

void CheckResults(Bench& bench, const ClassMetadata& type) {
  const LedgerMark mark;
  const std::vector<Shape> shapes = PlainShapes(bench.Line().samples);
  std::vector<Answer> firsts;
  for (const Shape& shape : shapes) {
    const std::vector<Answer> twice = Work(bench, type, shape, {Where::kStart, Where::kStart});
    firsts.push_back(twice.empty() ? Answer() : twice.front());
    if (!twice.empty() && twice[0].accepted && twice[0].codeOfTest == 2) {
      bench.Find(CallName("CanHandle", shape) +
                 " took the source and left the global error code at 2: the broker then ends "
                 "its call with nil and never asks for the work (clear the code when taking a "
                 "source)");
    }
    if (twice.size() < 2 || !twice[0].taken) continue;
    const Answer& first = twice[0];
    const std::string& work = first.call;
    if (first.nil && first.code == 0) {
      bench.Find(work +
                 " answered nil for a source that CanHandle took, and gave no reason (the global "
                 "error code): the user gets nothing and is not told why");
    }
    if (twice[1].taken && twice[1].text != first.text) {
      bench.Find(work + " answered " + Shown(first.text) + ", and " + Shown(twice[1].text) +
                 " when asked again on the same object: the same source gets the same answer");
      continue;  // where the source was left cannot be told apart from that
    }
    for (const Where where : {Where::kEnd, Where::kMiddle}) {
      if (shape.bytes.size() < 2) break;
      const std::vector<Answer> moved = Work(bench, type, shape, {where});
      if (moved.empty() || !moved[0].taken || moved[0].text == first.text) continue;
      bench.Find(work + " answered " + Shown(first.text) + " " + Words(Where::kStart) + ", and " +
                 Shown(moved[0].text) + " " + Words(where) +
                 ": the work reads the source from its start, which the broker does not rewind "
                 "for the provider that takes it");
      break;
    }
  }
  // Again on fresh objects, after every other source: what changed lives outside the objects.
  for (std::size_t i = 0; i < shapes.size() && shapes.size() > 1; ++i) {
    if (!firsts[i].taken) continue;
    const std::vector<Answer> again = Work(bench, type, shapes[i], {Where::kStart});
    if (again.empty() || !again[0].taken || again[0].text == firsts[i].text) continue;
    bench.Find(firsts[i].call + " answered " + Shown(firsts[i].text) + ", and " +
               Shown(again[0].text) +
               " on a fresh object after the other sources: what it keeps between objects (in "
               "statics) changes its answers");
  }
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find("its calls left " + left + " once its objects and results were released");
  }
}

}  // namespace app::validate
