// The host strings against std::u16string: every operation that the module and the plug-ins use,
// on a few WideStrings and HostStrings, each followed by a comparison with its model. An
// allocation failure may be armed for the next operation; an operation that throws must leave
// every string as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <memory>
#include <new>

#include "Check.h"
#include "Failures.h"
#include "LedgerCheck.h"
#include "StringModels.h"
#include "Text.h"
#include "host/Strings.h"
#include "host/application/Ledger.h"

namespace {

using fuzz::Show;
using fuzz::Units;

// Longer texts find nothing new and slow every comparison.
constexpr std::size_t kLongest = 512;

// Characters that Append and IndexOf are given: the edges of every range, then anything.
uint32 PickCharacter(FuzzedDataProvider& input) {
  // Besides the ends of the UTF-8 lengths and of the surrogate range, the list holds values past
  // 0x10FFFF. UnitsOf maps those to U+FFFD, so U+FFFD is listed too: a search for 0x110000 can
  // then find one.
  static constexpr uint32 kEdges[] = {0,        ':',      'a',      0x7F,       0x80,      0x7FF,
                                      0x800,    0xD7FF,   0xD800,   0xDBFF,     0xDC00,    0xDFFF,
                                      0xE000,   0xFFFD,   0xFFFF,   0x10000,    0x1F600,   0x10FFFF,
                                      0x110000, 0x110001, 0x1FFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  if (input.ConsumeBool()) return input.PickValueInArray(kEdges);
  return input.ConsumeIntegral<uint32>();
}

// Half the picks are any int32 at all. The others fall within two of either end, so a length of 5
// gives -2 to 7, covering negative starts, the exact end and just past it.
int32 PickPosition(FuzzedDataProvider& input, std::size_t length) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<int32>();
  return input.ConsumeIntegralInRange<int32>(-2, static_cast<int32>(length) + 2);
}

// Gives 0 to 12 units. The fill of u'a' only sets the length, as the loop overwrites every unit.
// NULs and lone surrogates are likely on purpose, since they are where lengths and conversions
// differ.
std::u16string PickUnits(FuzzedDataProvider& input) {
  static constexpr char16_t kUnits[] = {u'a', u'b',   u':',   u' ',   u'-', u'7',
                                        0,    0xD800, 0xDC00, 0xFFFD, 0xE9};
  std::u16string units(input.ConsumeIntegralInRange<std::size_t>(0, 12), u'a');
  for (char16_t& unit : units)
    unit = input.ConsumeBool() ? input.PickValueInArray(kUnits) : input.ConsumeIntegral<char16_t>();
  return units;
}

// A host string paired with the units it must hold. Whatever changes one member has to change the
// other in the same step, or ExpectModels aborts.
template <class String>
struct Modelled {
  String text;
  std::u16string model;
};

// Reads the input as a small program over five strings, which start empty and live for the whole
// run, so later steps work on what earlier ones left behind.
class StringsRun {
 public:
  explicit StringsRun(FuzzedDataProvider& input) : input_(input) {}

  // Each pass takes at least the bytes that choose its step, so the loop ends with the input. If
  // the data runs out inside a step, the provider answers with the low end of each range and the
  // step still completes.
  void Run() {
    while (input_.remaining_bytes() > 0) {
      const bool failing = fuzz::MaybeFailAllocation(input_, 8, 3);
      try {
        Step();
      } catch (const std::bad_alloc&) {
        // An allocation failure is a legitimate outcome only in a step that armed one.
        FUZZ_CHECK(failing, "std::bad_alloc without a failing allocation");
      }
      // An armed failure that the step never reached would otherwise stay in force for the
      // comparison or the next step.
      host::Ledger::StopFailing();
      ExpectModels();
    }
  }

 private:
  // The upper bound is the last index of wide_ and must follow the array's size; PickHost depends
  // on host_ in the same way.
  Modelled<WideString>& PickWide() {
    return wide_[input_.ConsumeIntegralInRange<std::size_t>(0, 2)];
  }
  Modelled<HostString>& PickHost() {
    return host_[input_.ConsumeIntegralInRange<std::size_t>(0, 1)];
  }

  // Every model is changed only once its operation has returned.
  void Step() {
    // The value 14 lands in the default case, so a new case needs a wider range here to be
    // reached.
    switch (input_.ConsumeIntegralInRange(0, 14)) {
      case 0: {  // UTF-8, up to the NUL
        auto& target = PickWide();
        const std::string bytes = input_.ConsumeRandomLengthString(24);
        target.text = WideString(bytes.c_str());
        // Without a NUL, find gives npos and substr keeps all the bytes. With "ab\0c" the model is
        // "ab", which is where a constructor given only a pointer has to stop.
        target.model = fuzz::DecodeUtf8(bytes.substr(0, bytes.find('\0')));
        break;
      }
      case 1: {  // UTF-8 with a length, NULs included
        auto& target = PickWide();
        const std::string bytes = input_.ConsumeRandomLengthString(24);
        // The explicit length makes an embedded NUL an ordinary character, so the model decodes
        // all the bytes.
        target.text = WideString(bytes.data(), static_cast<int32>(bytes.size()));
        target.model = fuzz::DecodeUtf8(bytes);
        break;
      }
      case 2: {  // UTF-16, with a length or up to the NUL
        auto& target = PickWide();
        const std::u16string units = PickUnits(input_);
        if (input_.ConsumeBool()) {
          target.text = WideString(units.data(), static_cast<int32>(units.size()));
          target.model = units;
        } else {
          target.text = WideString(units.c_str());
          target.model = units.substr(0, units.find(u'\0'));
        }
        break;
      }
      case 3: {
        auto& target = PickHost();
        const std::string bytes = input_.ConsumeRandomLengthString(24);
        target.text = HostString(bytes.c_str());
        target.model = fuzz::DecodeUtf8(bytes.substr(0, bytes.find('\0')));
        break;
      }
      case 4: {
        auto& target = PickWide();
        const auto& from = PickHost();
        // The conversion builds a temporary first. If that throws, neither the target nor its
        // model has been touched.
        target.text = WideString(from.text);
        target.model = from.model;
        break;
      }
      case 5: {
        auto& target = PickHost();
        const auto& from = PickWide();
        target.text = HostString(from.text);
        target.model = from.model;
        break;
      }
      case 6: {  // the other string may be the same one
        auto& target = PickWide();
        // Both branches are lvalues, so this binds to the string itself and not to a copy.
        // PickWide may also return the target, which makes self-append reachable both ways.
        const auto& other = input_.ConsumeBool() ? PickWide() : target;
        if (target.model.size() + other.model.size() > kLongest) break;
        // The units are taken before the append, because other.model and target.model may be the
        // same string.
        const std::u16string appended = other.model;
        target.text.Append(other.text);
        target.model += appended;
        break;
      }
      case 7: {
        auto& target = PickHost();
        const auto& other = PickWide();
        if (target.model.size() + other.model.size() > kLongest) break;
        target.text.Append(other.text);
        target.model += other.model;
        break;
      }
      case 8: {
        auto& target = PickWide();
        const uint32 character = PickCharacter(input_);
        // Two is the most units one character can add, a surrogate pair.
        if (target.model.size() + 2 > kLongest) break;
        target.text.Append(UTF32TextChar(character));
        target.model += fuzz::UnitsOf(character);
        break;
      }
      case 9: {
        const auto& text = PickWide();
        const uint32 character = PickCharacter(input_);
        const int32 start = PickPosition(input_, text.model.size());
        // A negative start searches from 0 and a start past the end finds nothing. The search is
        // by units: 0xD83D alone is found at 0 in the pair 0xD83D 0xDE00, although it is only half
        // of U+1F600.
        const auto found = start > static_cast<int32>(text.model.size())
                               ? std::u16string::npos
                               : text.model.find(fuzz::UnitsOf(character),
                                                 static_cast<std::size_t>(start < 0 ? 0 : start));
        const int32 expected = found == std::u16string::npos ? -1 : static_cast<int32>(found);
        const int32 actual = text.text.IndexOf(UTF32TextChar(character), start);
        FUZZ_CHECK(actual == expected, "IndexOf(" + fuzz::Hex(character) + ", " +
                                           std::to_string(start) + ") in " + Show(text.model) +
                                           " gave " + std::to_string(actual) + ", not " +
                                           std::to_string(expected));
        break;
      }
      case 10: {
        const auto& text = PickWide();
        const int32 start = PickPosition(input_, text.model.size());
        // The largest int32 asks for everything up to the end, and would overflow if it were added
        // to a start above 0.
        const int32 count =
            input_.ConsumeBool() ? 0x7FFFFFFF : PickPosition(input_, text.model.size());
        // Substring returns a new string that the caller owns; the unique_ptr releases it before
        // the ledger is checked.
        const std::unique_ptr<WideString> part(text.text.Substring(start, count));
        const int32 length = static_cast<int32>(text.model.size());
        const int32 from = start < 0 ? 0 : start > length ? length : start;
        // Comparing with length - from avoids the sum from + count. For length 5, start 3 and
        // count 0x7FFFFFFF, two units are taken.
        const int32 taken = count < 0 ? 0 : count > length - from ? length - from : count;
        const std::u16string expected =
            text.model.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(taken));
        // A nil result fails even for an empty range, where an empty string is expected.
        FUZZ_CHECK(part && Units(*part) == expected,
                   "Substring(" + std::to_string(start) + ", " + std::to_string(count) + ") of " +
                       Show(text.model) + " gave " + (part ? Show(Units(*part)) : "nil"));
        break;
      }
      case 11: {
        const auto& a = PickWide();
        const auto& b = PickWide();
        const int32 order = a.text.compare(b.text);
        // The order is by UTF-16 unit and not by code point: U+10000, stored as 0xD800 0xDC00,
        // sorts before U+FFFD. Only the sign of the result is compared, as its size carries no
        // meaning.
        const int expected = a.model.compare(b.model);
        FUZZ_CHECK((order < 0) == (expected < 0) && (order > 0) == (expected > 0) &&
                       (a.text == b.text) == (expected == 0),
                   "compare of " + Show(a.model) + " and " + Show(b.model) + " gave " +
                       std::to_string(order));
        const auto& c = PickHost();
        const auto& d = PickHost();
        // Comparing with 0 turns the operators' results into bool, so that any nonzero answer
        // counts as true.
        FUZZ_CHECK(((c.text < d.text) != 0) == (c.model < d.model) &&
                       ((c.text == d.text) != 0) == (c.model == d.model),
                   "operator< or == of " + Show(c.model) + " and " + Show(d.model));
        break;
      }
      case 12: {
        const auto& text = PickHost();
        ConversionError error = ConversionError::kNone;
        int32 stop = -1;
        const int32 value = text.text.GetAsNumber(&error, &stop);
        const fuzz::Number expected = fuzz::ReadNumber(text.model);
        // The stop position is compared only when the text is a number, out of range included;
        // otherwise it is left unchecked.
        FUZZ_CHECK(value == expected.value && error == expected.error &&
                       (error == ConversionError::kNotANumber || stop == expected.stop),
                   "GetAsNumber of " + Show(text.model) + " gave " + std::to_string(value) +
                       " (error " + std::to_string(static_cast<int>(error)) + ", stop " +
                       std::to_string(stop) + ")");
        // Both out-parameters are optional, and leaving them out must not change the value.
        FUZZ_CHECK(text.text.GetAsNumber(nullptr, nullptr) == expected.value,
                   "GetAsNumber without out-parameters of " + Show(text.model));
        break;
      }
      case 13: {  // copy or move, possibly onto itself
        auto& target = PickWide();
        auto& from = PickWide();
        if (input_.ConsumeBool()) {
          // Target and source may be the same string here, so self-assignment by copy is tested;
          // the move branch leaves that case out.
          target.text = from.text;
          target.model = from.model;
        } else if (&target != &from) {
          target.text = std::move(from.text);
          target.model = from.model;
          // What a moved-from string holds is not relied on. Giving it a known empty value, and
          // clearing its model, lets ExpectModels compare it again.
          from.text = WideString();
          from.model.clear();
        }
        break;
      }
      default: {
        const auto& text = PickWide();
        FUZZ_CHECK(text.text.ToUTF8() == fuzz::EncodeUtf8(text.model),
                   "ToUTF8 of " + Show(text.model));
        break;
      }
    }
  }

  // Compares all five strings and not just the target, so an operation that also alters its source
  // or an unrelated string is caught. After a throw the models still hold the old values, which is
  // how the rollback is checked.
  void ExpectModels() const {
    for (const auto& text : wide_) {
      FUZZ_CHECK(Units(text.text) == text.model,
                 "a WideString holds " + Show(Units(text.text)) + ", not " + Show(text.model));
    }
    for (const auto& text : host_) {
      FUZZ_CHECK(Units(text.text) == text.model,
                 "a HostString holds " + Show(Units(text.text)) + ", not " + Show(text.model));
    }
  }

  // Held by reference, so the provider must outlive the run.
  FuzzedDataProvider& input_;
  std::array<Modelled<WideString>, 3> wide_;
  std::array<Modelled<HostString>, 2> host_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Taken before any string exists, so that the counts are those of an idle host.
  const fuzz::LedgerSnapshot ledger;
  {
    // The inner scope destroys the strings before the balance is checked; otherwise their memory
    // would count as leaked.
    FuzzedDataProvider input(data, size);
    StringsRun(input).Run();
  }
  ledger.ExpectBalanced();
  return 0;
}
