// The five implementations as the host makes them: through the records that the loaded module
// registered, as parts of host objects.
#include <gtest/gtest.h>

#include <string>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/Ids.h"
#include "host/IHostServiceProvider.h"
#include "host/application/HostObject.h"

namespace {

using conduit::test::ConduitModule;
using host::HostObject;
using host::InterfacePtr;

struct ImplementationCase {
  std::string name;
  ImplementationID implementation;
  InterfaceID interface;  // under which the test binds it
};

std::string CaseName(const ::testing::TestParamInfo<ImplementationCase>& info) {
  return info.param.name;
}

const ImplementationCase kAllImplementations[] = {
    {"DataRegistry", conduit::kDataRegistryImplementation, conduit::kIID_IDataRegistry},
    {"Conduit", conduit::kConduitImplementation, conduit::kIID_IConduit},
    {"ConduitAttributes", conduit::kConduitAttributesImplementation,
     conduit::kIID_IConduitAttributes},
    {"ConduitOptions", conduit::kConduitOptionsImplementation, conduit::kIID_IConduitOptions},
    {"ConduitService", conduit::kConduitServiceImplementation, kIID_IHostServiceProvider},
};

class ImplementationTest : public conduit::test::HostTest,
                           public ::testing::WithParamInterface<ImplementationCase> {
 protected:
  ImplementationTest() { ConduitModule::RegisterWithCurrentSession(); }

  const host::Registration& Record() const {
    return *ObjectModel().Find(GetParam().implementation);
  }
  // A host object whose part answers the case's interface and one more ID of the test's.
  InterfacePtr<HostObject> MakeObject() const {
    return HostObject::Create(ObjectModel(), {GetParam().name,
                                              {{GetParam().interface, GetParam().implementation},
                                               {kOtherInterface, GetParam().implementation}}});
  }
  static constexpr InterfaceID kOtherInterface = 0x7777;
};

TEST_P(ImplementationTest, QueryForIHostUnknownAnswersTheOwnerWithOneReference) {
  auto object = MakeObject();
  ASSERT_TRUE(object);
  auto part = InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(GetParam().interface));
  ASSERT_TRUE(part);
  ASSERT_NE(part.get(), static_cast<IHostUnknown*>(object.get()));
  const int32 before = object->GetRefCount();

  auto unknown = InterfacePtr<IHostUnknown>::Adopt(part->QueryInterface(kIID_IHostUnknown));
  EXPECT_EQ(unknown.get(), static_cast<IHostUnknown*>(object.get()));
  EXPECT_EQ(object->GetRefCount(), before + 1);
}

TEST_P(ImplementationTest, QueryForAnyOtherIDAnswersWhatTheOwnerAnswers) {
  auto object = MakeObject();
  auto part = InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(GetParam().interface));
  const int32 before = object->GetRefCount();

  auto same = InterfacePtr<IHostUnknown>::Adopt(part->QueryInterface(kOtherInterface));
  EXPECT_EQ(same.get(), part.get());
  EXPECT_EQ(object->GetRefCount(), before + 1);
  EXPECT_EQ(part->QueryInterface(0x4242), nullptr);
  EXPECT_EQ(object->GetRefCount(), before + 1);
}

TEST_P(ImplementationTest, AddRefAndReleaseCountOnTheOwner) {
  auto object = MakeObject();
  auto part = InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(GetParam().interface));
  const int32 before = object->GetRefCount();
  part->AddRef();
  EXPECT_EQ(object->GetRefCount(), before + 1);
  part->Release();
  EXPECT_EQ(object->GetRefCount(), before);
}

TEST_P(ImplementationTest, WithoutOwnerAnswersNilAndIgnoresReferences) {
  IHostUnknown* part = Record().create(nullptr);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->QueryInterface(kIID_IHostUnknown), nullptr);
  EXPECT_EQ(part->QueryInterface(GetParam().interface), nullptr);
  part->AddRef();
  part->Release();
  Record().destroy(part);
}

TEST_P(ImplementationTest, CreateAllocatesGetSizeBytesFromTheHost) {
  auto owner = HostObject::CreateEmpty("owner");
  const int64 bytes = host::Ledger::LiveBytes();
  IHostUnknown* part = Record().create(owner.get());
  ASSERT_NE(part, nullptr);
#if defined(_MSC_VER)
  // Microsoft's std::map allocates its head node, from the same host allocator, when it is made.
  EXPECT_GE(host::Ledger::LiveBytes() - bytes, static_cast<int64>(Record().size()));
#else
  EXPECT_EQ(host::Ledger::LiveBytes() - bytes, static_cast<int64>(Record().size()));
#endif
  EXPECT_EQ(owner->GetRefCount(), 1);  // the part takes no reference on its owner
  Record().destroy(part);
}

TEST_P(ImplementationTest, CreateYieldsNilWhenTheHostHasNoMemory) {
  auto owner = HostObject::CreateEmpty("owner");
  const int64 allocations = host::Ledger::LiveAllocations();
  {
    host::AllocationFailure failure(1, host::FailureMode::kOnce);
    EXPECT_EQ(Record().create(owner.get()), nullptr);
  }
  EXPECT_EQ(host::Ledger::LiveAllocations(), allocations);
  EXPECT_EQ(owner->GetRefCount(), 1);
}

// Each request that Create makes failing in turn, until it makes a whole part: nil and nothing
// left each time. The object is one request; the members that allocate when they are made (a
// std::map of Microsoft's library) make more.
TEST_P(ImplementationTest, CreateYieldsNilWhenAnyOfItsRequestsFails) {
  auto owner = HostObject::CreateEmpty("owner");
  for (int64 n = 1;; ++n) {
    ASSERT_LT(n, 100) << "Create never made a part";
    const int64 allocations = host::Ledger::LiveAllocations();
    IHostUnknown* part;
    {
      host::AllocationFailure failure(n, host::FailureMode::kOnce);
      part = Record().create(owner.get());
    }
    if (part != nullptr) {
      Record().destroy(part);
      break;
    }
    EXPECT_EQ(host::Ledger::LiveAllocations(), allocations) << "request " << n << " failed";
    EXPECT_EQ(owner->GetRefCount(), 1);
  }
}

TEST_P(ImplementationTest, DestroyOfNilDoesNothing) { Record().destroy(nullptr); }

INSTANTIATE_TEST_SUITE_P(Records, ImplementationTest, ::testing::ValuesIn(kAllImplementations),
                         CaseName);

}  // namespace
