// A class derived from ConduitAttributes that overrides GetLength, GetQName and GetValue by
// position: the typed getters see what the overrides report, the queries what was added.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AttributeTestSupport.h"
#include "attributes/ConduitAttributes.h"

namespace {

using conduit::test::Reads;
using conduit::test::Wide;

// Reports two attributes of its own, whatever was added.
class SubstitutedAttributes : public conduit::ConduitAttributes {
 public:
  SubstitutedAttributes() : ConduitAttributes(nullptr) {}

  // The typed getters walk positions below this length, so they visit 0 and 1 although the fixture
  // adds only one attribute.
  int32 GetLength() const override { return 2; }
  // There is no range check: index 0 gives "shown", and any other index gives "flag" with kTrue.
  // Callers must therefore stay below GetLength.
  bool16 GetQName(uint32 index, WideString& qName) const override {
    qName = Wide(index == 0 ? "shown" : "flag");
    return kTrue;
  }
  // Positions pair with those of GetQName: "shown" has the value "17" and "flag" has "false".
  // Overriding this one overload hides the inherited ones by name, so the using declaration below
  // brings them back.
  bool16 GetValue(uint32 index, WideString& value) const override {
    value = Wide(index == 0 ? "17" : "false");
    return kTrue;
  }
  using ConduitAttributes::GetValue;
};

// The list is a plain C++ member here, not an object made by the module, so the fixture does not
// register the module.
class DerivedAttributesTest : public conduit::test::HostTest {
 protected:
  DerivedAttributesTest() { list_.AddAttribute(Wide("urn:u"), Wide("p:stored"), Wide("5")); }

  SubstitutedAttributes list_;
};

TEST_F(DerivedAttributesTest, TypedGettersSeeTheOverrides) {
  const WideString fallback = Wide("fallback");
  EXPECT_TRUE(list_.HasAttribute(Wide("shown")));
  EXPECT_TRUE(list_.HasAttribute(HostString("flag")));
  // The stored name is missed because no position reports it through GetQName.
  EXPECT_FALSE(list_.HasAttribute(Wide("p:stored")));
  EXPECT_FALSE(list_.HasAttribute(HostString("p:stored")));
  EXPECT_EQ(list_.GetStringValue(Wide("shown"), nullptr).ToUTF8(), "17");
  EXPECT_EQ(list_.GetStringValue(HostString("shown"), HostString("")).ToUTF8(), "17");
  EXPECT_EQ(list_.GetStringValue(Wide("p:stored"), &fallback).ToUTF8(), "fallback");
  // The default is the opposite of the expected answer, so kFalse can only come from the
  // overridden value "false".
  EXPECT_EQ(list_.GetBooleanValue(Wide("flag"), kTrue), kFalse);
  EXPECT_EQ(list_.GetBooleanValue(HostString("flag"), kTrue), kFalse);
  EXPECT_EQ(list_.GetNumberValue(Wide("shown"), -1), 17);
  EXPECT_EQ(list_.GetNumberValue(HostString("shown"), -1), 17);
  EXPECT_EQ(list_.GetNumberValue(Wide("p:stored"), -1), -1);
}

TEST_F(DerivedAttributesTest, QueriesReadWhatWasAdded) {
  const Reads reads(list_);
  EXPECT_EQ(reads.Value("p:stored"), "5");
  EXPECT_EQ(reads.Value("shown"), std::nullopt);
  EXPECT_EQ(reads.Index("p:stored"), 0);
  EXPECT_EQ(reads.Index("flag"), std::nullopt);
  EXPECT_EQ(reads.Value("urn:u", "stored"), "5");
  EXPECT_EQ(reads.Index("urn:u", "stored"), 0);
  EXPECT_EQ(reads.URI(0), "urn:u");
  EXPECT_EQ(reads.LocalName(0), "stored");
  // Position 1 is a miss although GetLength reports 2: this query is bounded by the one attribute
  // stored.
  EXPECT_EQ(reads.LocalName(1), std::nullopt);
}

// The HostString form of GetNumberValue goes through the virtual table to the WideString form.
class OffsetNumbers : public conduit::ConduitAttributes {
 public:
  OffsetNumbers() : ConduitAttributes(nullptr) {}
  int32 GetNumberValue(const WideString& qName, int32 defaultValue) const override {
    // The offset is added to the default too, so an absent name with default 0 gives 1000.
    return ConduitAttributes::GetNumberValue(qName, defaultValue) + 1000;
  }
  using ConduitAttributes::GetNumberValue;
};

TEST_F(DerivedAttributesTest, NumberGetterOfAHostStringNameCallsTheOverride) {
  OffsetNumbers list;
  list.AddAttribute(Wide(""), Wide("n"), Wide("7"));
  // The stored "7" gives 7 + 1000; a call that bypassed the override would give 7.
  EXPECT_EQ(list.GetNumberValue(HostString("n"), 0), 1007);
  EXPECT_EQ(list.GetNumberValue(HostString("absent"), 0), 1000);
}

}  // namespace
