// The module's attribute list against AttributeListModel: AddAttribute, every query by position,
// by qualified name and by URI and local name, the GetType forms and every typed getter in both
// string forms, with positions beyond the list and the host's allocator failing at the k-th
// allocation (once, or from then on). After a failed AddAttribute nothing of the attribute may
// show; the same call made again completes it.
#include <fuzzer/FuzzedDataProvider.h>

#include <new>
#include <optional>
#include <string>

#include "AttributeListModel.h"
#include "Check.h"
#include "Failures.h"
#include "HostFixture.h"
#include "StringModels.h"
#include "Text.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/application/Ledger.h"

namespace {

using fuzz::Show;
using fuzz::Units;

// What a query's output holds before the query: a miss must leave it so.
const std::u16string kUntouched = u"\u2603untouched";

// Short names from few pieces collide often: repeated names, shared prefixes, colons anywhere.
std::u16string PickText(FuzzedDataProvider& input, bool forValue) {
  static const std::u16string kNamePieces[] = {u"p",   u"q",      u"a",          u"b", u":",
                                               u"x:y", u"\u00E9", u"\U0001F600", u"P"};
  // "2147483648" is one more than an int32 holds. Pieces are joined without a separator, so "12"
  // and "-7" can make "12-7".
  static const std::u16string kValuePieces[] = {u"true", u"false",      u"12",  u"-7",
                                                u" ",    u"2147483648", u"yes", u"x"};
  std::u16string text;
  // Once the input is used up this gives 0, and the text is empty.
  const int pieces = input.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < pieces; ++i) {
    // About one piece in eight is a raw UTF-16 code unit, which can be a lone surrogate or a zero.
    if (input.ConsumeIntegralInRange(0, 7) == 0)
      text += input.ConsumeIntegral<char16_t>();
    else
      text += forValue ? input.PickValueInArray(kValuePieces) : input.PickValueInArray(kNamePieces);
  }
  return text;
}

std::u16string PickUri(FuzzedDataProvider& input) {
  static const std::u16string kUris[] = {u"", u"U", u"V", u"urn:w"};
  return input.PickValueInArray(kUris);
}

uint32 PickPosition(FuzzedDataProvider& input, std::size_t length) {
  if (input.ConsumeIntegralInRange(0, 5) == 0) {
    // The last two turn negative when they are narrowed to a signed 32-bit number.
    static constexpr uint32 kFar[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    return input.PickValueInArray(kFar);
  }
  // For a list of 3 this gives 0 to 4: the three valid positions, the one just past the end and
  // one beyond it.
  return input.ConsumeIntegralInRange<uint32>(0, static_cast<uint32>(length) + 1);
}

// Keeps the list and the model in step. Each step takes its arguments from the input, puts the
// same question or addition to both, and compares what they answer. The list and the input belong
// to the caller and must outlive this object.
class AttributesRun {
 public:
  AttributesRun(FuzzedDataProvider& input, IConduitAttributes& list) : input_(input), list_(list) {}

  void Run() {
    // Each pass uses up at least one byte, if only for the choice of step, so the loop ends.
    while (input_.remaining_bytes() > 0) {
      const bool failing = fuzz::MaybeFailAllocation(input_, 6, 8);
      // Cleared for each pass, so that a value found in the handler belongs to the addition that
      // just failed. Without this, a failed query would repeat an older addition.
      adding_.reset();
      try {
        Step();
      } catch (const std::bad_alloc&) {
        // An allocation failure is accepted only in a pass that asked for one.
        FUZZ_CHECK(failing, "std::bad_alloc without a failing allocation");
        // Failures may be set to go on, so they are turned off before CompleteFailedAdd, which has
        // to query the list and add to it again.
        host::Ledger::StopFailing();
        if (adding_) CompleteFailedAdd();
      }
      // A step can finish before the chosen allocation is reached; the failure still waiting must
      // not strike the checks below or the next pass.
      host::Ledger::StopFailing();
      FUZZ_CHECK(list_.GetLength() == static_cast<int32>(model_.Length()),
                 "GetLength gave " + std::to_string(list_.GetLength()) + ", not " +
                     std::to_string(model_.Length()));
    }
    ExpectEveryPosition();
  }

 private:
  // The arguments of an AddAttribute call, kept in a member so that they survive the unwinding and
  // the handler can make the same call again.
  struct Addition {
    std::u16string uri, qName, value;
  };

  // Three of the sixteen choices add an attribute; each other one queries. An exception from the
  // list goes through to Run.
  void Step() {
    switch (input_.ConsumeIntegralInRange(0, 15)) {
      case 0:
      case 1:
      case 2: {
        // Stored before the call, so that the handler knows of it. The braces also fix the order
        // in which the three picks use the input, left to right, so an input means the same
        // additions under every compiler.
        adding_ = Addition{PickUri(input_), PickText(input_, false), PickText(input_, true)};
        list_.AddAttribute(fuzz::Wide(adding_->uri), fuzz::Wide(adding_->qName),
                           fuzz::Wide(adding_->value));
        // The model follows only after the list has succeeded: when AddAttribute throws, the model
        // still shows the state from before the call.
        model_.Add(adding_->uri, adding_->qName, adding_->value);
        break;
      }
      case 3: {
        const uint32 position = PickPosition(input_, model_.Length());
        WideString out(kUntouched.c_str());
        ExpectString("GetURI(" + std::to_string(position) + ")", list_.GetURI(position, out), out,
                     model_.Uri(position));
        break;
      }
      case 4: {
        const uint32 position = PickPosition(input_, model_.Length());
        WideString out(kUntouched.c_str());
        ExpectString("GetLocalName(" + std::to_string(position) + ")",
                     list_.GetLocalName(position, out), out, model_.LocalName(position));
        break;
      }
      case 5: {
        const uint32 position = PickPosition(input_, model_.Length());
        WideString out(kUntouched.c_str());
        ExpectString("GetQName(" + std::to_string(position) + ")", list_.GetQName(position, out),
                     out, model_.QName(position));
        break;
      }
      case 6: {
        const uint32 position = PickPosition(input_, model_.Length());
        WideString out(kUntouched.c_str());
        ExpectString("GetValue(" + std::to_string(position) + ")", list_.GetValue(position, out),
                     out, model_.ValueAt(position));
        break;
      }
      case 7: {
        const std::u16string qName = PickText(input_, false);
        WideString out(kUntouched.c_str());
        ExpectString("GetValue(" + Show(qName) + ")", list_.GetValue(fuzz::Wide(qName), out), out,
                     model_.Value(qName));
        break;
      }
      case 8: {
        const std::u16string uri = PickUri(input_);
        const std::u16string local = PickText(input_, false);
        WideString out(kUntouched.c_str());
        ExpectString("GetValue(" + Show(uri) + ", " + Show(local) + ")",
                     list_.GetValue(fuzz::Wide(uri), fuzz::Wide(local), out), out,
                     model_.Value(uri, local));
        break;
      }
      case 9: {
        const std::u16string qName = PickText(input_, false);
        int32 out = -12345;
        ExpectIndex("GetIndex(" + Show(qName) + ")", list_.GetIndex(fuzz::Wide(qName), out), out,
                    model_.Index(qName));
        break;
      }
      case 10: {
        const std::u16string uri = PickUri(input_);
        const std::u16string local = PickText(input_, false);
        int32 out = -12345;
        ExpectIndex("GetIndex(" + Show(uri) + ", " + Show(local) + ")",
                    list_.GetIndex(fuzz::Wide(uri), fuzz::Wide(local), out), out,
                    model_.Index(uri, local));
        break;
      }
      case 11: {  // the list knows no types
        const std::u16string name = PickText(input_, false);
        WideString out(kUntouched.c_str());
        // Joined with | rather than ||, so each form is called whatever the others answer. They
        // share out, and one check covers all three.
        const bool16 answers = list_.GetType(PickPosition(input_, model_.Length()), out) |
                               list_.GetType(fuzz::Wide(name), out) |
                               list_.GetType(fuzz::Wide(PickUri(input_)), fuzz::Wide(name), out);
        FUZZ_CHECK(answers == 0 && Units(out) == kUntouched, "a GetType form answered or wrote");
        list_.BeginAccess();
        list_.EndAccess();
        break;
      }
      case 12: {
        const std::u16string qName = PickText(input_, false);
        // Presence counts, not content: an attribute with an empty value still expects 1.
        const bool16 expected = model_.Value(qName) ? 1 : 0;
        FUZZ_CHECK(list_.HasAttribute(fuzz::Wide(qName)) == expected &&
                       list_.HasAttribute(fuzz::Host(qName)) == expected,
                   "HasAttribute(" + Show(qName) + ")");
        break;
      }
      case 13: {
        const std::u16string qName = PickText(input_, false);
        const auto value = model_.Value(qName);
        const bool withDefault = input_.ConsumeBool();
        const std::u16string fallback = PickText(input_, true);
        const WideString wideDefault = fuzz::Wide(fallback);
        const WideString wide =
            list_.GetStringValue(fuzz::Wide(qName), withDefault ? &wideDefault : nullptr);
        // The value comes first, then the default if one was passed; a missing name with a null
        // default expects the empty string.
        const std::u16string expected = value ? *value : withDefault ? fallback : u"";
        FUZZ_CHECK(Units(wide) == expected, "GetStringValue(" + Show(qName) + ") gave " +
                                                Show(Units(wide)) + ", not " + Show(expected));
        // This form gets a default every time, so a missing name expects fallback whatever
        // withDefault says.
        const HostString host = list_.GetStringValue(fuzz::Host(qName), fuzz::Host(fallback));
        FUZZ_CHECK(Units(host) == (value ? *value : fallback),
                   "GetStringValue(HostString " + Show(qName) + ") gave " + Show(Units(host)));
        break;
      }
      case 14: {
        const std::u16string qName = PickText(input_, false);
        const auto value = model_.Value(qName);
        const bool16 fallback = input_.ConsumeIntegral<bool16>();
        // Just the exact text "false" expects 0; "yes", "falsex" and an empty value expect 1. For
        // a missing name the fallback must come back unchanged, so a fallback of 7 expects 7, not
        // 1.
        const bool16 expected = value ? (*value == u"false" ? 0 : 1) : fallback;
        FUZZ_CHECK(list_.GetBooleanValue(fuzz::Wide(qName), fallback) == expected &&
                       list_.GetBooleanValue(fuzz::Host(qName), fallback) == expected,
                   "GetBooleanValue(" + Show(qName) + ", " + std::to_string(fallback) + ")");
        break;
      }
      default: {
        const std::u16string qName = PickText(input_, false);
        const auto value = model_.Value(qName);
        const int32 fallback = input_.ConsumeIntegral<int32>();
        // The fallback is for a missing name alone. A value that is present goes through
        // ReadNumber, even when its text is no number.
        const int32 expected = value ? fuzz::ReadNumber(*value).value : fallback;
        const int32 wide = list_.GetNumberValue(fuzz::Wide(qName), fallback);
        const int32 host = list_.GetNumberValue(fuzz::Host(qName), fallback);
        FUZZ_CHECK(wide == expected && host == expected,
                   "GetNumberValue(" + Show(qName) + ") gave " + std::to_string(wide) + " and " +
                       std::to_string(host) + ", not " + std::to_string(expected));
        break;
      }
    }
  }

  // Nothing of a failed attribute shows, and the same call completes it.
  void CompleteFailedAdd() {
    WideString out(kUntouched.c_str());
    int32 index = -1;
    // The model was not touched by the failed call, so this tells whether the name was there
    // before it. A repeated name must still be found, a new one must not.
    const auto value = model_.Value(adding_->qName);
    FUZZ_CHECK(list_.GetLength() == static_cast<int32>(model_.Length()) &&
                   (list_.GetValue(fuzz::Wide(adding_->qName), out) != 0) == value.has_value() &&
                   (list_.GetIndex(fuzz::Wide(adding_->qName), index) != 0) == value.has_value(),
               "a failed AddAttribute of " + Show(adding_->qName) + " left part of the attribute");
    // This runs after the check above, which would otherwise see the completed attribute. The call
    // is outside Run's try block, so an exception here ends the run.
    list_.AddAttribute(fuzz::Wide(adding_->uri), fuzz::Wide(adding_->qName),
                       fuzz::Wide(adding_->value));
    model_.Add(adding_->uri, adding_->qName, adding_->value);
  }

  void ExpectEveryPosition() const {
    // The bound is inclusive on purpose: the last position is one past the end, where all three
    // queries must miss.
    for (uint32 position = 0; position <= model_.Length(); ++position) {
      WideString out(kUntouched.c_str());
      ExpectString("GetQName", list_.GetQName(position, out), out, model_.QName(position));
      // A hit has overwritten out; the marker is put back so that the next query is judged on its
      // own write.
      out = WideString(kUntouched.c_str());
      ExpectString("GetValue", list_.GetValue(position, out), out, model_.ValueAt(position));
      out = WideString(kUntouched.c_str());
      ExpectString("GetURI", list_.GetURI(position, out), out, model_.Uri(position));
    }
  }

  // A hit must answer exactly 1, not just non-zero, with the expected text; a miss must answer 0
  // and leave the marker. Here out is a reference, so the comparison reads what the query left in
  // it.
  static void ExpectString(const std::string& query, bool16 answer, const WideString& out,
                           const std::optional<std::u16string>& expected) {
    FUZZ_CHECK(
        expected ? answer == 1 && Units(out) == *expected : answer == 0 && Units(out) == kUntouched,
        query + " answered " + std::to_string(answer) + " with " + Show(Units(out)) + ", not " +
            (expected ? "1 with " + Show(*expected) : std::string("0")));
  }

  static void ExpectIndex(const std::string& query, bool16 answer, int32 out,
                          const std::optional<int32>& expected) {
    // The number here must stay the same as the one the GetIndex steps put into out; no position
    // is negative, so it cannot pass for a hit.
    FUZZ_CHECK(expected ? answer == 1 && out == *expected : answer == 0 && out == -12345,
               query + " answered " + std::to_string(answer) + " with " + std::to_string(out) +
                   ", not " + (expected ? "1 with " + std::to_string(*expected) : "0"));
  }

  FuzzedDataProvider& input_;
  IConduitAttributes& list_;
  fuzz::AttributeListModel model_;
  std::optional<Addition> adding_;
};

}  // namespace

// libFuzzer calls this once, before the first input, so the first call of ConduitPlugIns happens
// outside any input's session.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ConduitPlugIns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared first and so destroyed last, after the list that it made. Each input gets a new
  // session, list and model, so no attribute carries over to the next.
  const fuzz::InputSession session(fuzz::ConduitPlugIns(), fuzz::ConduitClasses());
  auto list = session.Make<IConduitAttributes>(conduit::kConduitAttributesClass,
                                               conduit::kIID_IConduitAttributes);
  FuzzedDataProvider input(data, size);
  AttributesRun(input, *list).Run();
  return 0;
}
