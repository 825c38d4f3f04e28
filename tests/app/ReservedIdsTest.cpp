#include <gtest/gtest.h>

#include <string>

#include "discovery/ReservedIds.h"

namespace app {
namespace {

struct ReservedCase {
  uint32 id;
  const char* owner;  // empty: a plug-in may use it
};

class ReservedIds : public ::testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedIds, NameTheOwnerOfEveryReservedBlock) {
  EXPECT_EQ(std::string(ReservedOwner(GetParam().id)), GetParam().owner);
}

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

}  // namespace
}  // namespace app
