/*
 * Runs two tables of cases over the reserved ID blocks, and one check of a count. An ID's block is
 * what remains once its last two hex digits are dropped, so 0x1AA05 lies in block 0x1AA and 0x123
 * in block 0x1. The first table asks who owns the block of a single ID. The second builds a
 * module's metadata and its registered list from one case and compares the fault texts word for
 * word, so a changed message breaks these tests too.
 */
#include <gtest/gtest.h>

#include <string>

#include "discovery/IdChecks.h"
#include "discovery/ReservedIds.h"

namespace app {
namespace {

struct ReservedCase {
  uint32 id;
  const char* owner;  // empty: a plug-in may use it
};

class ReservedIds : public ::testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedIds, NameTheOwnerOfEveryReservedBlock) {
  // The std::string makes this a comparison of text; two plain char pointers would be compared by
  // address.
  EXPECT_EQ(std::string(ReservedOwner(GetParam().id)), GetParam().owner);
}

// 0x1AA00 and 0x1AAFF are the two ends of one block, and 0x1A9FF and 0x1AB00 lie just outside it.
// 0x1AA0100 starts with the same digits, but its block is 0x1AA01, which is free.
INSTANTIATE_TEST_SUITE_P(Blocks, ReservedIds,
                         ::testing::Values(ReservedCase{0x1AA01, "the Conduit module"},
                                           ReservedCase{0x1AA00, "the Conduit module"},
                                           ReservedCase{0x1AAFF, "the Conduit module"},
                                           ReservedCase{0x1C001, "the Conduit module"},
                                           ReservedCase{0x121, "the host"},
                                           ReservedCase{0x7F001, "the host"},
                                           // Neighbours of the reserved blocks, the samples' and
                                           // tests' blocks, and a third party's.
                                           ReservedCase{0x1A9FF, ""}, ReservedCase{0x1AB00, ""},
                                           ReservedCase{0x1C101, ""}, ReservedCase{0x2B101, ""},
                                           ReservedCase{0x7E101, ""}, ReservedCase{0x7F101, ""},
                                           ReservedCase{0x5A7C3101, ""},
                                           ReservedCase{0x1AA0100, ""}));

// Whose reserved IDs a module may claim: the Conduit module its own, no module the host's.
struct ClaimCase {
  const char* name;
  bool isConduitModule;
  ClassID classID;
  ImplementationID bound;       // by the class's one binding
  ImplementationID registered;  // what the module registers
  const char* metadataFault;    // empty: none
  const char* registeredFault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClaimCase; without it a failure would show the case as raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class ReservedClaims : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ReservedClaims, LeaveOutAModuleThatTakesAnotherOwnersBlock) {
  const ClaimCase& c = GetParam();
  ClassMetadata type{c.classID, Role::kNone, {}};
  type.definition.name = "x";
  // The interface ID is in a Conduit block in all the cases, yet ThirdPartyBlock expects no fault:
  // only the class and the implementation IDs are judged.
  type.definition.interfaces = {{0x1AA05, c.bound}};
  // The path turns up in the faults about the Conduit module's blocks, but not in those about the
  // host's.
  const ReservedUse use{c.isConduitModule, "/plugins/conduit.so"};
  EXPECT_EQ(ReservedClaim(PlugInMetadata{{type}}, use), c.metadataFault);
  // Judged apart from the metadata: in AModuleRegistersAHostID the metadata passes while the
  // registered 0x123 is refused.
  EXPECT_EQ(ReservedClaim(std::vector<ImplementationID>{c.registered}, use), c.registeredFault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReservedClaims,
    ::testing::Values(
        ClaimCase{"ThirdPartyBlock", false, 0x5A7C3100, 0x5A7C3101, 0x5A7C3101, "", ""},
        ClaimCase{"ConduitModuleInItsOwnBlocks", true, 0x1AA05, 0x1AA05, 0x1C001, "", ""},
        ClaimCase{"AnotherModuleTakesTheConduitClass", false, 0x1AA01, 0x7E101, 0x7E101,
                  "class 0x1AA01 (\"x\") has an ID in the block 0x1AA reserved for the Conduit "
                  "module, /plugins/conduit.so",
                  ""},
        ClaimCase{"AnotherModuleBindsAConduitImplementation", false, 0x7E100, 0x1C001, 0x1C001,
                  "class 0x7E100 (\"x\") binds the implementation 0x1C001, in the block 0x1C0 "
                  "reserved for the Conduit module, /plugins/conduit.so",
                  "it registers the implementation 0x1C001, in the block 0x1C0 reserved for the "
                  "Conduit module, /plugins/conduit.so"},
        ClaimCase{"TheConduitModuleTakesAHostID", true, 0x7F000, 0x1AA01, 0x7F001,
                  "class 0x7F000 (\"x\") has an ID in the block 0x7F0 reserved for the host",
                  "it registers the implementation 0x7F001, in the block 0x7F0 reserved for the "
                  "host"},
        ClaimCase{"AModuleRegistersAHostID", false, 0x7E100, 0x7E101, 0x123, "",
                  "it registers the implementation 0x123, in the block 0x1 reserved for the host"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound counts entries, not distinct IDs: 1024 copies of 0x7E101 pass, and one more entry
// makes the 1025 of the message.
TEST(RegisteredImplementations, AreBelievedUpToTheBound) {
  std::vector<ImplementationID> registered(kMaxRegisteredImplementations, 0x7E101);
  EXPECT_EQ(TooManyImplementations(registered), "");
  registered.push_back(0x7E102);
  EXPECT_EQ(TooManyImplementations(registered),
            "it registers 1025 implementations, more than the 1024 that a module may");
}

}  // namespace
}  // namespace app
