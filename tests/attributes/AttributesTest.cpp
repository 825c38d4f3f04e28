// The attribute list as a host reaches it: made by the loaded module, asked through
// IConduitAttributes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "LedgerCheck.h"
#include "host/application/Ledger.h"

namespace {

using conduit::test::ModuleAttributeList;
using conduit::test::Reads;
using conduit::test::Wide;

class AttributesTest : public conduit::test::RegisteredModuleTest {
 protected:
  void Add(const char* uri, const char* qName, const char* value) {
    list_->AddAttribute(Wide(uri), Wide(qName), Wide(value));
  }

  ModuleAttributeList list_{ObjectModel()};
  Reads reads_{*list_};
};

TEST_F(AttributesTest, NewListIsEmpty) {
  ASSERT_TRUE(list_);
  EXPECT_EQ(list_->GetLength(), 0);
  EXPECT_FALSE(list_->HasAttribute(Wide("")));
  EXPECT_EQ(reads_.Value(""), std::nullopt);
  EXPECT_EQ(reads_.Index(""), std::nullopt);
}

// How a qualified name splits. The prefix shows through a second name with that prefix and
// another URI, which must report the URI of the first.
struct SplitCase {
  const char* test;
  const char* qName;
  const char* prefix;
  const char* localName;
};

class QualifiedNameSplit : public AttributesTest,
                           public ::testing::WithParamInterface<SplitCase> {};

TEST_P(QualifiedNameSplit, GivesThePrefixAndTheLocalPartOfTheFirstColon) {
  const SplitCase& split = GetParam();
  Add("urn:first", split.qName, "value");
  EXPECT_EQ(reads_.QName(0), split.qName);
  EXPECT_EQ(reads_.LocalName(0), split.localName);
  EXPECT_EQ(reads_.URI(0), "urn:first");
  EXPECT_EQ(reads_.Value(split.qName), "value");
  EXPECT_EQ(reads_.Index(split.qName), 0);

  const std::string prefix = split.prefix;
  Add("urn:second", (prefix.empty() ? "probe" : prefix + ":probe").c_str(), "");
  EXPECT_EQ(reads_.URI(1), "urn:first");
}

INSTANTIATE_TEST_SUITE_P(
    Names, QualifiedNameSplit,
    ::testing::Values(SplitCase{"Bare", "x", "", "x"}, SplitCase{"Prefixed", "p:x", "p", "x"},
                      SplitCase{"TwoColons", "p:x:y", "p", "x:y"},
                      SplitCase{"LeadingColon", ":x", "", "x"},
                      SplitCase{"TrailingColon", "p:", "p", ""}, SplitCase{"Empty", "", "", ""},
                      SplitCase{"NonASCII", "\xC3\xA9t\xC3\xA9:\xE6\x97\xA5", "\xC3\xA9t\xC3\xA9",
                                "\xE6\x97\xA5"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.test; });

TEST_F(AttributesTest, KeepsTheFirstURIOfAPrefix) {
  Add("urn:u", "p:a", "A");
  Add("urn:v", "p:b", "B");
  Add("urn:w", "a", "C");
  Add("urn:x", "b", "D");
  EXPECT_EQ(list_->GetLength(), 4);
  EXPECT_EQ(reads_.URI(1), "urn:u");
  EXPECT_EQ(reads_.URI(3), "urn:w");
  EXPECT_EQ(reads_.Value("p:b"), "B");
  EXPECT_EQ(reads_.Value("urn:u", "b"), "B");
  EXPECT_EQ(reads_.Value("urn:v", "b"), std::nullopt);
  EXPECT_EQ(reads_.Index("urn:x", "b"), std::nullopt);
}

TEST_F(AttributesTest, ReadsAnAttributeByPositionByNameAndByURIAndLocalName) {
  Add("urn:w", "a", "1");
  Add("urn:u", "p:b", "2");
  EXPECT_EQ(reads_.URI(0), "urn:w");
  EXPECT_EQ(reads_.URI(1), "urn:u");
  EXPECT_EQ(reads_.LocalName(1), "b");
  EXPECT_EQ(reads_.QName(1), "p:b");
  EXPECT_EQ(reads_.Value(1u), "2");
  EXPECT_EQ(reads_.Index("p:b"), 1);
  EXPECT_EQ(reads_.Value("urn:u", "b"), "2");
  EXPECT_EQ(reads_.Index("urn:u", "b"), 1);
  EXPECT_EQ(reads_.Value("urn:w", "a"), "1");
  EXPECT_EQ(reads_.Index("urn:w", "a"), 0);
  EXPECT_EQ(reads_.Value("b"), std::nullopt);
  EXPECT_EQ(reads_.Index("urn:u", "a"), std::nullopt);
}

// Every query by position, at positions that are not in the list.
struct PositionQuery {
  const char* test;
  std::function<std::optional<std::string>(const Reads&, uint32)> read;
};

class QueryByPosition : public AttributesTest,
                        public ::testing::WithParamInterface<PositionQuery> {};

TEST_P(QueryByPosition, AnswersZeroFromTheLengthOn) {
  const auto& read = GetParam().read;
  EXPECT_EQ(read(reads_, 0), std::nullopt);
  Add("urn:u", "p:a", "1");
  Add("urn:u", "b", "2");
  EXPECT_NE(read(reads_, 0), std::nullopt);
  EXPECT_NE(read(reads_, 1), std::nullopt);
  EXPECT_EQ(read(reads_, 2), std::nullopt);
  EXPECT_EQ(read(reads_, static_cast<uint32>(-1)), std::nullopt);
  EXPECT_EQ(read(reads_, 0x80000000u), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryByPosition,
    ::testing::Values(
        PositionQuery{"GetURI", [](const Reads& r, uint32 i) { return r.URI(i); }},
        PositionQuery{"GetLocalName", [](const Reads& r, uint32 i) { return r.LocalName(i); }},
        PositionQuery{"GetQName", [](const Reads& r, uint32 i) { return r.QName(i); }},
        PositionQuery{"GetValue", [](const Reads& r, uint32 i) { return r.Value(i); }}),
    [](const ::testing::TestParamInfo<PositionQuery>& info) { return info.param.test; });

// The queries by URI and local name scan a short list and search a long one by name: every case
// runs on the list as added, and again with filler attributes behind it.
class ByURIAndLocalName : public AttributesTest, public ::testing::WithParamInterface<int> {
 protected:
  // Attributes under a prefix and URI of their own, after the ones a case added.
  void Pad() {
    for (int i = 0; i < GetParam(); ++i) {
      Add("urn:filler", ("filler:f" + std::to_string(i)).c_str(), "filler");
    }
  }
};

TEST_P(ByURIAndLocalName, AnswersZeroForAnEmptyArgument) {
  Add("", "a", "1");  // the empty prefix comes with the empty URI
  Add("urn:u", "p:b", "2");
  Pad();
  for (const auto& [uri, localName] : std::vector<std::pair<const char*, const char*>>{
           {"", "a"}, {"", ""}, {"urn:u", ""}, {"", "b"}}) {
    EXPECT_EQ(reads_.Value(uri, localName), std::nullopt) << uri << " " << localName;
    EXPECT_EQ(reads_.Index(uri, localName), std::nullopt) << uri << " " << localName;
  }
}

TEST_P(ByURIAndLocalName, OfPrefixesSharingAURIUsesOnlyTheFirstInAscendingOrder) {
  Add("urn:u", "q:c", "1");
  Add("urn:u", "p:a", "2");
  Pad();
  EXPECT_EQ(reads_.Value("urn:u", "c"), std::nullopt);
  EXPECT_EQ(reads_.Index("urn:u", "c"), std::nullopt);
  EXPECT_EQ(reads_.Value("urn:u", "a"), "2");
  EXPECT_EQ(reads_.Index("urn:u", "a"), 1);
}

TEST_P(ByURIAndLocalName, TakesTheEmptyPrefixBeforeEveryOther) {
  Add("urn:u", "a:x", "1");
  Add("urn:u", "y", "2");
  Pad();
  EXPECT_EQ(reads_.Value("urn:u", "y"), "2");
  EXPECT_EQ(reads_.Index("urn:u", "y"), 1);
  EXPECT_EQ(reads_.Value("urn:u", "x"), std::nullopt);
}

TEST_P(ByURIAndLocalName, FindsOneLocalNameUnderTwoURIsThroughEitherPrefix) {
  Add("urn:v", "q:b", "of q");
  Add("urn:u", "p:b", "of p");
  Pad();
  EXPECT_EQ(reads_.Index("urn:u", "b"), 1);
  EXPECT_EQ(reads_.Index("urn:v", "b"), 0);
  EXPECT_EQ(reads_.Value("urn:u", "b"), "of p");
  EXPECT_EQ(reads_.Value("urn:v", "b"), "of q");
}

// A name written with a leading colon has the empty prefix, so the index finds it by its local
// part; the value query forms the bare name, which is another attribute.
TEST_P(ByURIAndLocalName, IndexesALeadingColonNameByItsLocalPartButDoesNotValueIt) {
  Add("urn:u", ":x", "1");
  Pad();
  EXPECT_EQ(reads_.Index("urn:u", "x"), 0);
  EXPECT_EQ(reads_.Value("urn:u", "x"), std::nullopt);
}

// Of the two names with the empty prefix and one local part, the bare one and the one with a
// leading colon, the index gives the first position, whichever was added first.
TEST_P(ByURIAndLocalName, IndexesTheFirstOfTheBareAndTheLeadingColonName) {
  Add("urn:e", ":x", "colon");
  Add("urn:e", "x", "bare");
  Add("urn:e", "y", "bare");
  Add("urn:e", ":y", "colon");
  Pad();
  EXPECT_EQ(reads_.Index("urn:e", "x"), 0);
  EXPECT_EQ(reads_.Index("urn:e", "y"), 2);
  EXPECT_EQ(reads_.Value("urn:e", "x"), "bare");
  EXPECT_EQ(reads_.Value("urn:e", "y"), "bare");
}

// Under the empty prefix, a local name with a colon is the local part of a name with a leading
// colon only; the bare name with that colon has a prefix of its own, yet the value query, which
// looks up the bare name, finds it.
TEST_P(ByURIAndLocalName, TellsALocalNameWithAColonFromAPrefixedName) {
  Add("urn:e", "plain", "0");
  Add("urn:x", "x:y", "prefixed");
  Add("urn:other", ":x:y", "colon");
  Pad();
  EXPECT_EQ(reads_.Index("urn:e", "x:y"), 2);
  EXPECT_EQ(reads_.Value("urn:e", "x:y"), "prefixed");
  EXPECT_EQ(reads_.Index("urn:x", "y"), 1);
  EXPECT_EQ(reads_.Value("urn:x", "y"), "prefixed");
}

TEST_P(ByURIAndLocalName, AnswersZeroForALocalNameUnderAnotherPrefix) {
  Add("urn:u", "p:a", "1");
  Add("urn:v", "q:b", "2");
  Add("urn:w", "c", "3");
  Pad();
  EXPECT_EQ(reads_.Index("urn:u", "b"), std::nullopt);
  EXPECT_EQ(reads_.Value("urn:u", "b"), std::nullopt);
  EXPECT_EQ(reads_.Index("urn:w", "a"), std::nullopt);
  EXPECT_EQ(reads_.Value("urn:w", "a"), std::nullopt);
  EXPECT_EQ(reads_.Index("urn:absent", "a"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ListLengths, ByURIAndLocalName, ::testing::Values(0, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Short")
                                                  : "WithFillers" + std::to_string(info.param);
                         });

TEST_F(AttributesTest, ARepeatedNameChangesNothing) {
  Add("urn:u", "p:a", "first");
  Add("urn:v", "b", "b");
  const WideString uri = Wide("urn:other"), qName = Wide("p:a"), value = Wide("second");
  const int64 allocations = host::Ledger::TotalAllocations();
  list_->AddAttribute(uri, qName, value);
  EXPECT_EQ(host::Ledger::TotalAllocations(), allocations);

  Add("urn:w", "c", "c");
  EXPECT_EQ(list_->GetLength(), 3);
  EXPECT_EQ(reads_.QName(0), "p:a");
  EXPECT_EQ(reads_.QName(2), "c");
  EXPECT_EQ(reads_.QName(3), std::nullopt);
  EXPECT_EQ(reads_.Value("p:a"), "first");
  EXPECT_EQ(reads_.URI(0), "urn:u");
  EXPECT_EQ(reads_.Index("c"), 2);
  // The typed getters walk positions below GetLength: every name must be among them.
  EXPECT_TRUE(list_->HasAttribute(Wide("c")));
  EXPECT_EQ(list_->GetStringValue(Wide("c"), nullptr).ToUTF8(), "c");
}

struct BooleanCase {
  const char* value;
  bool16 expected;
};

class BooleanValue : public AttributesTest, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(BooleanValue, IsZeroOnlyForFalse) {
  Add("", "flag", GetParam().value);
  for (const bool16 defaultValue : {kFalse, kTrue}) {
    EXPECT_EQ(list_->GetBooleanValue(Wide("flag"), defaultValue), GetParam().expected);
    EXPECT_EQ(list_->GetBooleanValue(HostString("flag"), defaultValue), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, BooleanValue,
                         ::testing::Values(BooleanCase{"true", kTrue}, BooleanCase{"false", kFalse},
                                           BooleanCase{"0", kTrue}, BooleanCase{"yes", kTrue},
                                           BooleanCase{"", kTrue}, BooleanCase{"FALSE", kTrue},
                                           BooleanCase{"false ", kTrue}));

struct NumberCase {
  const char* value;
  int32 expected;
};

class NumberValue : public AttributesTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberValue, IsWhatTheHostReadsNeverTheDefault) {
  Add("", "n", GetParam().value);
  EXPECT_EQ(list_->GetNumberValue(Wide("n"), 555), GetParam().expected);
  EXPECT_EQ(list_->GetNumberValue(HostString("n"), 555), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberValue,
                         ::testing::Values(NumberCase{"42", 42}, NumberCase{" -7 ", -7},
                                           NumberCase{"+0", 0}, NumberCase{"abc", 0},
                                           NumberCase{"", 0}, NumberCase{"12px", 0},
                                           NumberCase{"99999999999", INT32_MAX},
                                           NumberCase{"-99999999999", INT32_MIN}));

TEST_F(AttributesTest, TypedGettersOfAnAbsentNameGiveTheirDefaults) {
  Add("", "present", "");
  const WideString fallback = Wide("fallback");
  EXPECT_FALSE(list_->HasAttribute(Wide("absent")));
  EXPECT_FALSE(list_->HasAttribute(HostString("absent")));
  EXPECT_EQ(list_->GetStringValue(Wide("absent"), &fallback).ToUTF8(), "fallback");
  EXPECT_EQ(list_->GetStringValue(Wide("absent"), nullptr).ToUTF8(), "");
  EXPECT_EQ(list_->GetStringValue(HostString("absent"), HostString("fallback")).ToUTF8(),
            "fallback");
  for (const bool16 defaultValue : {kFalse, kTrue}) {
    EXPECT_EQ(list_->GetBooleanValue(Wide("absent"), defaultValue), defaultValue);
    EXPECT_EQ(list_->GetBooleanValue(HostString("absent"), defaultValue), defaultValue);
  }
  EXPECT_EQ(list_->GetNumberValue(Wide("absent"), -9), -9);
  EXPECT_EQ(list_->GetNumberValue(HostString("absent"), -9), -9);
}

TEST_F(AttributesTest, TypedGettersOfAPresentNameIgnoreTheirDefaults) {
  Add("", "empty", "");
  Add("urn:u", "p:text", "caf\xC3\xA9");
  const WideString fallback = Wide("fallback");
  EXPECT_TRUE(list_->HasAttribute(Wide("empty")));
  EXPECT_TRUE(list_->HasAttribute(HostString("p:text")));
  EXPECT_EQ(list_->GetStringValue(Wide("empty"), &fallback).ToUTF8(), "");
  EXPECT_EQ(list_->GetStringValue(Wide("p:text"), nullptr).ToUTF8(), "caf\xC3\xA9");
  EXPECT_EQ(list_->GetStringValue(HostString("p:text"), HostString("fallback")).ToUTF8(),
            "caf\xC3\xA9");
  EXPECT_FALSE(list_->HasAttribute(Wide("text")));  // a name is matched whole, prefix included
}

TEST_F(AttributesTest, TypeQueriesAndAccessBracketsDoNothing) {
  Add("urn:u", "p:a", "1");
  list_->BeginAccess();
  WideString type = Wide("untouched");
  EXPECT_EQ(list_->GetType(0u, type), kFalse);
  EXPECT_EQ(list_->GetType(Wide("p:a"), type), kFalse);
  EXPECT_EQ(list_->GetType(Wide("urn:u"), Wide("a"), type), kFalse);
  EXPECT_EQ(type.ToUTF8(), "untouched");
  list_->EndAccess();
  EXPECT_EQ(list_->GetLength(), 1);
  EXPECT_EQ(reads_.Value("p:a"), "1");
}

// An AddAttribute that runs out of memory at each of its allocations in turn, at each length of
// a growing list, past the point where the list grows its room. Either nothing of it stays, or (for
// a new prefix) the prefix with its URI; the name is then missing from every query, and a retry
// completes it.
struct Attribute {
  const char* uri;
  const char* qName;
  const char* prefix;
  const char* value;
  bool newPrefix;
};

const Attribute kGrowingList[] = {
    {"urn:a", "a", "", "1", true},
    {"urn:p", "p:x", "p", "a value long enough to need a buffer of its own", true},
    {"urn:other", "p:y", "p", "3", false},
    {"urn:q", "q:z", "q", "", true},
    {"urn:b", "b", "", "5", false},
    // The list's first room holds eight: the ninth grows both of its arrays.
    {"urn:p", "p:six", "p", "6", false},
    {"urn:c", "c:seven", "c", "7", true},
    {"urn:d", "d", "", "8", false},
    {"urn:q", "q:nine", "q", "9", false},
    {"urn:e", "e:ten", "e", "10", true},
};

TEST_F(AttributesTest, AddAttributeWithoutMemoryKeepsAtMostANewPrefix) {
  for (std::size_t step = 0; step < std::size(kGrowingList); ++step) {
    const Attribute& added = kGrowingList[step];
    const int32 before = static_cast<int32>(step);
    bool completed = false;
    bool prefixKept = false;
    for (int64 failing = 1; !completed; ++failing) {
      SCOPED_TRACE("adding " + std::string(added.qName) + ", allocation " +
                   std::to_string(failing) + " fails");
      const conduit::test::LedgerBaseline baseline;
      {
        ModuleAttributeList list(ObjectModel());
        const Reads reads(*list);
        for (std::size_t earlier = 0; earlier < step; ++earlier) {
          const Attribute& a = kGrowingList[earlier];
          list->AddAttribute(Wide(a.uri), Wide(a.qName), Wide(a.value));
        }
        const WideString uri = Wide(added.uri), qName = Wide(added.qName),
                         value = Wide(added.value);
        try {
          const host::AllocationFailure failure(failing, host::FailureMode::kOnce);
          list->AddAttribute(uri, qName, value);
          completed = true;
        } catch (const std::bad_alloc&) {
        }
        if (failing == 1) {
          EXPECT_FALSE(completed) << "a new name needs memory";
        }

        if (!completed) {
          EXPECT_EQ(list->GetLength(), before);
          EXPECT_EQ(reads.QName(before), std::nullopt);
          EXPECT_EQ(reads.Value(added.qName), std::nullopt);
          EXPECT_EQ(reads.Index(added.qName), std::nullopt);
          EXPECT_FALSE(list->HasAttribute(qName));
          if (added.newPrefix) {
            // A name with the same prefix shows whether the prefix stayed, and with which URI.
            const std::string prefix = added.prefix;
            list->AddAttribute(Wide("urn:probe"),
                               Wide(prefix.empty() ? "probe" : prefix + ":probe"), Wide(""));
            const std::optional<std::string> uriNow = reads.URI(before);
            if (uriNow == std::string(added.uri)) {
              prefixKept = true;
            } else {
              EXPECT_EQ(uriNow, "urn:probe");
              EXPECT_FALSE(prefixKept) << "the prefix stayed after an earlier allocation failed";
            }
          }
          list->AddAttribute(uri, qName, value);
        }

        // Every name is reachable at a position below GetLength, the new one last.
        const int32 length = list->GetLength();
        EXPECT_EQ(length, before + (completed || !added.newPrefix ? 1 : 2));
        EXPECT_EQ(reads.QName(static_cast<uint32>(length - 1)), added.qName);
        EXPECT_EQ(reads.QName(static_cast<uint32>(length)), std::nullopt);
        EXPECT_EQ(reads.Index(added.qName), length - 1);
        EXPECT_EQ(reads.Value(static_cast<uint32>(length - 1)), added.value);
        EXPECT_EQ(list->GetStringValue(qName, nullptr).ToUTF8(), added.value);
        for (std::size_t earlier = 0; earlier < step; ++earlier) {
          EXPECT_EQ(reads.QName(static_cast<uint32>(earlier)), kGrowingList[earlier].qName);
        }
      }
      baseline.ExpectUnchanged();
    }
  }
}

}  // namespace

namespace {

// Queries that form a string to look something up (a name from a HostString or from a URI's
// prefix and a local name, a value read as a number, the word "false") keep it in a string
// of the list's own that grows when it must. Without memory for that, the query throws and the
// list is as it was.
struct GrowingQuery {
  const char* test;
  std::function<std::string(const IConduitAttributes&)> ask;
  const char* answer;
};

class QueryWithoutMemory : public AttributesTest,
                           public ::testing::WithParamInterface<GrowingQuery> {};

TEST_P(QueryWithoutMemory, ThrowsAndLeavesTheListAsItWas) {
  // Long enough that the URI queries search by name.
  for (int i = 0; i < 20; ++i) {
    Add("urn:u", ("a-rather-long-prefix:name" + std::to_string(i)).c_str(),
        std::to_string(i).c_str());
  }
  Add("", "flag", "false");
  bool threw = false;
  try {
    const host::AllocationFailure failure(1, host::FailureMode::kFromThenOn);
    GetParam().ask(*list_);
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(GetParam().ask(*list_), GetParam().answer);
  EXPECT_EQ(list_->GetLength(), 21);
  EXPECT_EQ(reads_.Value("a-rather-long-prefix:name7"), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryWithoutMemory,
    ::testing::Values(GrowingQuery{"GetIndexByURI",
                                   [](const IConduitAttributes& list) {
                                     int32 index = -1;
                                     list.GetIndex(Wide("urn:u"), Wide("name13"), index);
                                     return std::to_string(index);
                                   },
                                   "13"},
                      GrowingQuery{"GetValueByURI",
                                   [](const IConduitAttributes& list) {
                                     WideString value;
                                     list.GetValue(Wide("urn:u"), Wide("name13"), value);
                                     return value.ToUTF8();
                                   },
                                   "13"},
                      GrowingQuery{"HasAttributeOfAHostString",
                                   [](const IConduitAttributes& list) {
                                     return std::to_string(list.HasAttribute(
                                         HostString("a-rather-long-prefix:name3")));
                                   },
                                   "1"},
                      GrowingQuery{"GetNumberValue",
                                   [](const IConduitAttributes& list) {
                                     return std::to_string(list.GetNumberValue(
                                         Wide("a-rather-long-prefix:name19"), -1));
                                   },
                                   "19"},
                      GrowingQuery{"GetBooleanValue",
                                   [](const IConduitAttributes& list) {
                                     return std::to_string(
                                         list.GetBooleanValue(Wide("flag"), kTrue));
                                   },
                                   "0"}),
    [](const ::testing::TestParamInfo<GrowingQuery>& info) { return info.param.test; });

}  // namespace
