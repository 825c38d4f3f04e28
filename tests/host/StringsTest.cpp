#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "LedgerCheck.h"
#include "host/Strings.h"
#include "host/application/Ledger.h"

namespace {

struct NumberCase {
  const char* text;
  int32 value;
  ConversionError error;
};

class GetAsNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GetAsNumberTest, ReadsDecimalInt32) {
  ConversionError error = ConversionError::kNone;
  EXPECT_EQ(HostString(GetParam().text).GetAsNumber(&error, nullptr), GetParam().value);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GetAsNumberTest,
    ::testing::Values(NumberCase{"42", 42, ConversionError::kNone},
                      NumberCase{"  -17 ", -17, ConversionError::kNone},
                      NumberCase{"+8", 8, ConversionError::kNone},
                      NumberCase{"2147483647", INT32_MAX, ConversionError::kNone},
                      NumberCase{"-2147483648", INT32_MIN, ConversionError::kNone},
                      NumberCase{"2147483648", INT32_MAX, ConversionError::kOutOfRange},
                      NumberCase{"-99999999999999999999", INT32_MIN, ConversionError::kOutOfRange},
                      NumberCase{"", 0, ConversionError::kNotANumber},
                      NumberCase{"-", 0, ConversionError::kNotANumber},
                      NumberCase{"12abc", 0, ConversionError::kNotANumber},
                      NumberCase{"1 2", 0, ConversionError::kNotANumber},
                      NumberCase{"yes", 0, ConversionError::kNotANumber}));

TEST(GetAsNumber, StopsAfterTheLastDigit) {
  int32 stop = -1;
  ConversionError error;
  EXPECT_EQ(HostString(" 123 ").GetAsNumber(&error, &stop), 123);
  EXPECT_EQ(stop, 4);
}

TEST(Strings, RoundTripUTF8) {
  const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
  WideString wide(text);
  EXPECT_EQ(wide.Length(), 6);  // the emoji takes two units
  EXPECT_EQ(wide.ToUTF8(), text);
  EXPECT_EQ(HostString(wide).ToUTF8(), text);
}

TEST(Strings, ReplacesMalformedUTF8) {
  EXPECT_EQ(WideString("a\xFF"
                       "b")
                .ToUTF8(),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(WideString("\xE2\x82").Length(), 2);  // a cut-off sequence: one U+FFFD per byte
}

TEST(Strings, LengthArgumentTakesAPrefix) {
  EXPECT_EQ(WideString("true", -1).ToUTF8(), "true");
  EXPECT_EQ(WideString("truest", 4).ToUTF8(), "true");
}

TEST(Strings, CompareOrdersByUnits) {
  EXPECT_LT(WideString("a").compare(WideString("b")), 0);
  EXPECT_LT(WideString("").compare(WideString("a")), 0);
  EXPECT_LT(WideString("a").compare(WideString("ab")), 0);
  EXPECT_LT(WideString("B").compare(WideString("a")), 0);  // case-sensitive
  EXPECT_EQ(WideString("x").compare(WideString("x")), 0);
  EXPECT_GT(WideString("b").compare(WideString("a")), 0);
  EXPECT_TRUE(HostString("a") < HostString("b"));
  EXPECT_FALSE(HostString("b") < HostString("a"));
  EXPECT_TRUE(WideString("p") == WideString("p"));
}

TEST(Strings, IndexOfFindsFromStart) {
  const WideString name("p:x:y");
  EXPECT_EQ(name.IndexOf(UTF32TextChar(':'), 0), 1);
  EXPECT_EQ(name.IndexOf(UTF32TextChar(':'), 2), 3);
  EXPECT_LT(name.IndexOf(UTF32TextChar(':'), 4), 0);
  EXPECT_LT(WideString().IndexOf(UTF32TextChar(':'), 0), 0);
  EXPECT_EQ(WideString("a\xF0\x9F\x98\x80").IndexOf(UTF32TextChar(0x1F600), 0), 1);
}

// Append and IndexOf agree on every value: what one writes the other finds at once.
class CharacterTest : public ::testing::TestWithParam<std::pair<uint32, std::u16string>> {};

TEST_P(CharacterTest, AppendWritesWhatIndexOfFinds) {
  conduit::test::LedgerBaseline baseline;
  {
    const auto& [value, units] = GetParam();
    WideString text("ab");
    text.Append(UTF32TextChar(value));
    EXPECT_EQ(std::u16string(text.Data() + 2, text.Length() - 2), units);
    EXPECT_EQ(text.IndexOf(UTF32TextChar(value), 0), 2);
  }
  baseline.ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Values, CharacterTest,
    ::testing::Values(std::pair<uint32, std::u16string>{':', u":"},
                      std::pair<uint32, std::u16string>{0xFFFD, u"\uFFFD"},
                      std::pair<uint32, std::u16string>{0x1F600, u"\U0001F600"},
                      std::pair<uint32, std::u16string>{0x10FFFF, u"\U0010FFFF"},
                      // Beyond U+10FFFF there is no character: U+FFFD stands for it.
                      std::pair<uint32, std::u16string>{0x110000, u"\uFFFD"},
                      std::pair<uint32, std::u16string>{0x1FFFFF, u"\uFFFD"},
                      std::pair<uint32, std::u16string>{0xFFFFFFFF, u"\uFFFD"}));

TEST(Strings, ValueBeyondTheLastCharacterIsNotFoundAsUnitsItCouldBeTakenFor) {
  conduit::test::LedgerBaseline baseline;
  {
    // U+110000 taken naively as a pair would be DC00 DC00.
    const char16_t units[] = {0xDC00, 0xDC00, 0};
    EXPECT_LT(WideString(units).IndexOf(UTF32TextChar(0x110000), 0), 0);
    EXPECT_LT(WideString("a").IndexOf(UTF32TextChar(0x1FFFFF), 0), 0);
    EXPECT_EQ(WideString("a\xEF\xBF\xBD").IndexOf(UTF32TextChar(0x1FFFFF), 0), 1);
  }
  baseline.ExpectUnchanged();
}

TEST(Strings, SubstringIsOwnedByTheCallerAndClipped) {
  conduit::test::LedgerBaseline baseline;
  {
    const WideString name("p:x:y");
    std::unique_ptr<WideString> head(name.Substring(0, 1));
    std::unique_ptr<WideString> rest(name.Substring(2, 0x7FFFFFFF));
    std::unique_ptr<WideString> beyond(name.Substring(9, 2));
    EXPECT_EQ(head->ToUTF8(), "p");
    EXPECT_EQ(rest->ToUTF8(), "x:y");
    EXPECT_TRUE(beyond->IsEmpty());
  }
  baseline.ExpectUnchanged();
}

TEST(Strings, FailedAllocationLeavesTheStringAsItWas) {
  conduit::test::LedgerBaseline baseline;
  {
    WideString text("abc");
    const WideString longer("a longer text than before");
    {
      host::AllocationFailure failure(1, host::FailureMode::kFromThenOn);
      EXPECT_THROW(text.CopyFrom(longer), std::bad_alloc);
      EXPECT_THROW(text.Append(longer), std::bad_alloc);
      EXPECT_THROW(delete longer.Substring(0, 3), std::bad_alloc);
    }
    EXPECT_EQ(text.ToUTF8(), "abc");
  }
  baseline.ExpectUnchanged();
}

TEST(Strings, AppendsItself) {
  conduit::test::LedgerBaseline baseline;
  {
    WideString text("abc");
    for (int i = 0; i < 4; ++i) text.Append(text);
    EXPECT_EQ(text.Length(), 48);
    EXPECT_EQ(text.ToUTF8().substr(42), "abcabc");
  }
  baseline.ExpectUnchanged();
}

TEST(Strings, CopyAndMoveKeepTheText) {
  conduit::test::LedgerBaseline baseline;
  {
    WideString a("one");
    WideString b(a);
    WideString c(std::move(a));
    b = c;
    a = std::move(b);
    EXPECT_EQ(a.ToUTF8(), "one");
    EXPECT_EQ(c.ToUTF8(), "one");
  }
  baseline.ExpectUnchanged();
}

}  // namespace
