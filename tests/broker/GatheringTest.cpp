// The options that the accepting provider gets: the caller's, or its own defaults, or what the
// first option supplier that applies to it supplies instead.
#include <string>
#include <tuple>
#include <vector>

#include "BrokerTest.h"
#include "conduit/Ids.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::Entries;
using conduit::test::ErrorCode;
using conduit::test::Held;
using conduit::test::MockSupplier;
using conduit::test::NameOf;
using conduit::test::Operation;
using conduit::test::SetErrorCode;
using conduit::test::ToEntries;
using conduit::test::ToOptions;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Pair;
using ::testing::Ref;
using ::testing::ResultOf;
using ::testing::Return;

struct SupplierScript {
  bool applies;
  Entries supplies;
};

struct GatheringCase {
  const char* name;
  Entries callerOptions;
  bool16 skipSuppliers;
  Entries defaults;
  std::vector<SupplierScript> suppliers;  // in registry order
  bool defaultsAsked;
  std::size_t suppliersAsked;  // how many, from the first, are asked whether they apply
  Entries expected;            // what the provider gets, and the caller's map ends with
};

const SupplierScript kApplying{true, {{"from", "supplier"}}};
const SupplierScript kNotApplying{false, {{"from", "a supplier that does not apply"}}};

const GatheringCase kGatheringCases[] = {
    {"CallerOptionsGoUnchanged",
     {{"mode", "caller"}},
     kFalse,
     {{"mode", "default"}},
     {kApplying},
     false,
     0,
     {{"mode", "caller"}}},
    {"DefaultsWhenNoSupplierIsListed",
     {},
     kFalse,
     {{"a", "1"}, {"b", "2"}},
     {},
     true,
     0,
     {{"a", "1"}, {"b", "2"}}},
    {"SkipFlagKeepsTheDefaults", {}, kTrue, {{"a", "1"}}, {kApplying}, true, 0, {{"a", "1"}}},
    {"EmptyDefaultsAskNoSupplier", {}, kFalse, {}, {kApplying}, true, 0, {}},
    {"DefaultsWhenNoSupplierApplies",
     {},
     kFalse,
     {{"a", "1"}},
     {kNotApplying, kNotApplying},
     true,
     2,
     {{"a", "1"}}},
    {"FirstApplyingSupplierReplacesTheDefaultsWhole",
     {},
     kFalse,
     {{"a", "1"}, {"b", "2"}},
     {kNotApplying, {true, {{"c", "3"}}}, {true, {{"d", "4"}}}},
     true,
     2,
     {{"c", "3"}}},
    {"EmptySupplierResultEmptiesTheOptions", {}, kFalse, {{"a", "1"}}, {{true, {}}}, true, 1, {}},
};

class Gathering : public BrokerTest,
                  public ::testing::WithParamInterface<std::tuple<GatheringCase, Operation>> {
 protected:
  const GatheringCase& Case() const { return std::get<0>(GetParam()); }
  Operation Op() const { return std::get<1>(GetParam()); }
};

TEST_P(Gathering, GivesTheAcceptingProviderItsOptions) {
  auto provider = AddProvider("provider");
  EXPECT_CALL(*provider, CanHandle(nullptr, &Source())).WillOnce(Return(kTrue));
  if (Case().defaultsAsked) {
    EXPECT_CALL(*provider, GetDefaultOptions(nullptr, &Source()))
        .WillOnce(Return(ToOptions(Case().defaults)));
  } else {
    EXPECT_CALL(*provider, GetDefaultOptions(_, _)).Times(0);
  }

  std::vector<Held<NiceMock<MockSupplier>>> suppliers;
  for (std::size_t i = 0; i < Case().suppliers.size(); ++i) {
    suppliers.push_back(AddSupplier(("supplier " + std::to_string(i)).c_str()));
    MockSupplier& supplier = *suppliers.back();
    const SupplierScript& script = Case().suppliers[i];
    if (i >= Case().suppliersAsked) {
      EXPECT_CALL(supplier, AppliesTo(_)).Times(0);
    } else {
      EXPECT_CALL(supplier, AppliesTo(provider.get())).WillOnce(Return(script.applies));
    }
    if (i + 1 == Case().suppliersAsked && script.applies) {
      EXPECT_CALL(supplier, SupplyOptions(ResultOf(ToEntries, Case().defaults), provider.get()))
          .WillOnce(Return(ToOptions(script.supplies)));
    } else {
      EXPECT_CALL(supplier, SupplyOptions(_, _)).Times(0);
    }
  }

  OptionMap options = ToOptions(Case().callerOptions);
  const auto givenTheCallersMap = [&](IHostUnknown* context, IHostStream* source,
                                      OptionMap& given) {
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(source, &Source());
    EXPECT_EQ(&given, &options);
    EXPECT_EQ(ToEntries(given), Case().expected);
    Result()->AddRef();
    return Result();
  };
  if (Op() == Operation::kHandle) {
    EXPECT_CALL(*provider, Handle(_, _, _)).WillOnce(givenTheCallersMap);
  } else if (Case().expected.empty()) {
    EXPECT_CALL(*provider, Process(_, _, _)).Times(0);
    EXPECT_CALL(*provider, ProcessWithoutOptions(nullptr, &Source(), nullptr))
        .WillOnce(conduit::test::NewReferenceTo(Result()));
  } else {
    EXPECT_CALL(*provider, ProcessWithoutOptions(_, _, _)).Times(0);
    EXPECT_CALL(*provider, Process(_, _, _)).WillOnce(givenTheCallersMap);
  }

  auto result = host::InterfacePtr<IHostUnknown>::Adopt(
      Call(Op(), &Source(), options, nullptr, Case().skipSuppliers));
  EXPECT_EQ(result.get(), Result());
  EXPECT_EQ(ToEntries(options), Case().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gathering,
                         ::testing::Combine(::testing::ValuesIn(kGatheringCases),
                                            ::testing::Values(Operation::kHandle,
                                                              Operation::kProcess)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  NameOf(std::get<1>(info.param));
                         });

using GatheringTest = BrokerTest;

TEST_F(GatheringTest, CallerOptionsGoUnchangedEvenWithErrorCodeTwo) {
  auto provider = AddProvider("provider");
  Accepts(*provider, Operation::kHandle);
  OptionMap options = ToOptions({{"mode", "caller"}});
  EXPECT_CALL(*provider, Handle(nullptr, &Source(), Ref(options)));
  SetErrorCode(2);
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(Broker().Handle(&Source(), options, kFalse));
  EXPECT_EQ(ErrorCode(), 2);
}

TEST_F(GatheringTest, SkipsServicesThatAreNoSuppliers) {
  auto provider = AddProvider("provider");
  Accepts(*provider, Operation::kHandle);
  ON_CALL(*provider, GetDefaultOptions(_, _)).WillByDefault(Return(ToOptions({{"a", "1"}})));
  AddStranger("stranger", conduit::kOptionSupplierService);
  auto supplier = AddSupplier("supplier");
  EXPECT_CALL(*supplier, AppliesTo(provider.get())).WillOnce(Return(kTrue));
  EXPECT_CALL(*supplier, SupplyOptions(_, provider.get()))
      .WillOnce(Return(ToOptions({{"b", "2"}})));
  OptionMap options;
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(Broker().Handle(&Source(), options, kFalse));
  EXPECT_THAT(ToEntries(options), ElementsAre(Pair("b", "2")));
}

TEST_F(GatheringTest, KeepsTheDefaultsWhenTheRegistryIsGoneBeforeSuppliersAreAsked) {
  auto provider = AddProvider("provider");
  Accepts(*provider, Operation::kHandle);
  EXPECT_CALL(*provider, GetDefaultOptions(_, _)).WillOnce([&](auto...) {
    Session().SetAnswersServiceRegistry(false);
    return ToOptions({{"a", "1"}});
  });
  auto supplier = AddSupplier("supplier");
  EXPECT_CALL(*supplier, AppliesTo(_)).Times(0);
  OptionMap options;
  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(Broker().Handle(&Source(), options, kFalse));
  EXPECT_EQ(result.get(), Result());
  EXPECT_THAT(ToEntries(options), ElementsAre(Pair("a", "1")));
}

TEST_F(GatheringTest, LeavesTheCallersOptionsEmptyWhenNoProviderAccepts) {
  auto provider = AddProvider("provider");
  EXPECT_CALL(*provider, GetDefaultOptions(_, _)).Times(0);
  OptionMap options;
  EXPECT_EQ(Broker().Process(&Source(), options, kFalse), nullptr);
  EXPECT_THAT(options, IsEmpty());
}

TEST_F(GatheringTest, ResolveGathersIntoAMapOfItsOwnAndAsksSuppliers) {
  auto context = MakeContext();
  auto provider = AddProvider("provider");
  EXPECT_CALL(*provider, CanHandle(context.get(), &Source())).WillOnce(Return(kTrue));
  EXPECT_CALL(*provider, GetDefaultOptions(context.get(), &Source()))
      .WillOnce(Return(ToOptions({{"a", "1"}})));
  auto supplier = AddSupplier("supplier");
  EXPECT_CALL(*supplier, AppliesTo(provider.get())).WillOnce(Return(kTrue));
  EXPECT_CALL(*supplier, SupplyOptions(_, provider.get()))
      .WillOnce(Return(ToOptions({{"b", "2"}})));
  EXPECT_CALL(*provider,
              Handle(context.get(), &Source(), ResultOf(ToEntries, ElementsAre(Pair("b", "2")))))
      .WillOnce(conduit::test::NewReferenceTo(Result()));

  auto result =
      host::InterfacePtr<IHostUnknown>::Adopt(Broker().Resolve(&Source(), context.object.get()));
  EXPECT_EQ(result.get(), Result());
}

}  // namespace
