// The order of the operations in every interface, as the binary contract fixes it. With GCC's
// ABI, a pointer to a virtual member function holds 1 plus the byte offset of its slot.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "attributes/ConduitAttributes.h"
#include "broker/Conduit.h"
#include "broker/ConduitService.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "plugin/PlugIn.h"
#include "registry/ConduitOptions.h"
#include "registry/DataRegistry.h"

namespace {

template <class Member>
std::ptrdiff_t SlotOf(Member member) {
  static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t), "expected GCC's pointer to member");
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;  // not virtual
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

struct SlotCase {
  const char* operation;
  std::ptrdiff_t actual;
  std::ptrdiff_t expected;
};

using W = WideString;
using H = HostString;
using conduit::ConduitAttributes;

const SlotCase kSlots[] = {
    {"IHostUnknown::QueryInterface", SlotOf(&IHostUnknown::QueryInterface), 0},
    {"IHostUnknown::AddRef", SlotOf(&IHostUnknown::AddRef), 1},
    {"IHostUnknown::Release", SlotOf(&IHostUnknown::Release), 2},

    {"PlugIn first", SlotOf(&conduit::PlugIn::Startup), 0},
    {"PlugIn second", SlotOf(&conduit::PlugIn::CanUnload), 1},
    {"PlugIn third", SlotOf(&conduit::PlugIn::HasUserInterface), 2},
    {"PlugIn fourth", SlotOf(&conduit::PlugIn::IsPlatformSupported), 3},
    {"PlugIn fifth", SlotOf(&conduit::PlugIn::Shutdown), 4},
    {"PlugIn::GetPlugInID", SlotOf(&conduit::PlugIn::GetPlugInID), 5},
    {"PlugIn::SetPlugInID", SlotOf(&conduit::PlugIn::SetPlugInID), 6},
    {"PlugIn::GetResourceFile", SlotOf(&conduit::PlugIn::GetResourceFile), 7},
    {"PlugIn::RegisterImplementations", SlotOf(&conduit::PlugIn::RegisterImplementations), 8},

    {"Conduit::QueryInterface", SlotOf(&conduit::Conduit::QueryInterface), 0},
    {"Conduit::Handle", SlotOf(&conduit::Conduit::Handle), 3},
    {"Conduit::Resolve", SlotOf(&conduit::Conduit::Resolve), 4},
    {"Conduit::Process", SlotOf(&conduit::Conduit::Process), 5},

    {"IConduitProvider::GetPriority", SlotOf(&IConduitProvider::GetPriority), 3},
    {"IConduitProvider::GetDefaultOptions", SlotOf(&IConduitProvider::GetDefaultOptions), 4},
    {"IConduitProvider::Handle", SlotOf(&IConduitProvider::Handle), 6},
    {"IConduitProvider::Resolve", SlotOf(&IConduitProvider::Resolve), 8},
    {"IConduitProvider::CanHandle", SlotOf(&IConduitProvider::CanHandle), 10},
    {"IConduitProvider::CanResolve", SlotOf(&IConduitProvider::CanResolve), 11},
    {"IConduitProvider::Process", SlotOf(&IConduitProvider::Process), 12},
    {"IConduitProvider::ProcessWithoutOptions", SlotOf(&IConduitProvider::ProcessWithoutOptions),
     13},

    {"IOptionSupplier::AppliesTo", SlotOf(&IOptionSupplier::AppliesTo), 3},
    {"IOptionSupplier::SupplyOptions", SlotOf(&IOptionSupplier::SupplyOptions), 4},

    {"ConduitService::QueryInterface", SlotOf(&conduit::ConduitService::QueryInterface), 0},
    {"ConduitService no result", SlotOf(&conduit::ConduitService::Startup), 3},
    {"ConduitService::GetServiceID", SlotOf(&conduit::ConduitService::GetServiceID), 4},
    {"ConduitService answers 1", SlotOf(&conduit::ConduitService::GetInterfaceVersion), 5},
    {"ConduitService answers 0", SlotOf(&conduit::ConduitService::IsDefaultProvider), 6},
    {"ConduitService::HasMultipleIDs", SlotOf(&conduit::ConduitService::HasMultipleIDs), 7},
    {"ConduitService::GetServiceIDs", SlotOf(&conduit::ConduitService::GetServiceIDs), 8},
    {"ConduitService answers 2", SlotOf(&conduit::ConduitService::GetStartupPhase), 9},

    {"ConduitAttributes first without effect", SlotOf(&ConduitAttributes::BeginAccess), 3},
    {"ConduitAttributes::GetLength", SlotOf(&ConduitAttributes::GetLength), 4},
    {"ConduitAttributes second without effect", SlotOf(&ConduitAttributes::EndAccess), 5},
    {"ConduitAttributes::GetURI", SlotOf(&ConduitAttributes::GetURI), 6},
    {"ConduitAttributes::GetLocalName", SlotOf(&ConduitAttributes::GetLocalName), 7},
    {"ConduitAttributes::GetQName", SlotOf(&ConduitAttributes::GetQName), 8},
    {"ConduitAttributes::GetType by position",
     SlotOf(
         static_cast<bool16 (ConduitAttributes::*)(uint32, W&) const>(&ConduitAttributes::GetType)),
     9},
    {"ConduitAttributes::GetType by name",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, W&) const>(
         &ConduitAttributes::GetType)),
     10},
    {"ConduitAttributes::GetType by URI",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, const W&, W&) const>(
         &ConduitAttributes::GetType)),
     11},
    {"ConduitAttributes::GetValue by name",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, W&) const>(
         &ConduitAttributes::GetValue)),
     12},
    {"ConduitAttributes::GetValue by URI",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, const W&, W&) const>(
         &ConduitAttributes::GetValue)),
     13},
    {"ConduitAttributes::GetValue by position",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(uint32, W&) const>(
         &ConduitAttributes::GetValue)),
     14},
    {"ConduitAttributes::GetIndex by name",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, int32&) const>(
         &ConduitAttributes::GetIndex)),
     15},
    {"ConduitAttributes::GetIndex by URI",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, const W&, int32&) const>(
         &ConduitAttributes::GetIndex)),
     16},
    {"ConduitAttributes::HasAttribute wide",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&) const>(
         &ConduitAttributes::HasAttribute)),
     17},
    {"ConduitAttributes::HasAttribute host",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const H&) const>(
         &ConduitAttributes::HasAttribute)),
     18},
    {"ConduitAttributes::GetStringValue wide",
     SlotOf(static_cast<W (ConduitAttributes::*)(const W&, const W*) const>(
         &ConduitAttributes::GetStringValue)),
     19},
    {"ConduitAttributes::GetStringValue host",
     SlotOf(static_cast<H (ConduitAttributes::*)(const H&, const H&) const>(
         &ConduitAttributes::GetStringValue)),
     20},
    {"ConduitAttributes::GetBooleanValue wide",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const W&, bool16) const>(
         &ConduitAttributes::GetBooleanValue)),
     21},
    {"ConduitAttributes::GetBooleanValue host",
     SlotOf(static_cast<bool16 (ConduitAttributes::*)(const H&, bool16) const>(
         &ConduitAttributes::GetBooleanValue)),
     22},
    {"ConduitAttributes::GetNumberValue wide",
     SlotOf(static_cast<int32 (ConduitAttributes::*)(const W&, int32) const>(
         &ConduitAttributes::GetNumberValue)),
     23},
    {"ConduitAttributes::GetNumberValue host",
     SlotOf(static_cast<int32 (ConduitAttributes::*)(const H&, int32) const>(
         &ConduitAttributes::GetNumberValue)),
     24},
    {"ConduitAttributes::AddAttribute", SlotOf(&ConduitAttributes::AddAttribute), 25},

    {"DataRegistry::Register", SlotOf(&conduit::DataRegistry::Register), 3},
    {"DataRegistry::Lookup", SlotOf(&conduit::DataRegistry::Lookup), 4},
    {"DataRegistry::GetMap", SlotOf(&conduit::DataRegistry::GetMap), 5},
    {"DataRegistry::Clear", SlotOf(&conduit::DataRegistry::Clear), 6},

    {"ConduitOptions::SetOptions", SlotOf(&conduit::ConduitOptions::SetOptions), 3},
    {"ConduitOptions::GetFlag", SlotOf(&conduit::ConduitOptions::GetFlag), 4},
    {"ConduitOptions::GetNumber", SlotOf(&conduit::ConduitOptions::GetNumber), 5},
};

class VtableSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(VtableSlots, OperationSitsInItsSlot) {
  EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().operation;
}

INSTANTIATE_TEST_SUITE_P(Interfaces, VtableSlots, ::testing::ValuesIn(kSlots),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                           std::string name;
                           for (const char* c = info.param.operation; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
