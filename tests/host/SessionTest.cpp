/*
 * Checks that a session query leaves no reference behind when the call observer throws during it.
 */
#include <gtest/gtest.h>

#include "HostTest.h"
#include "host/application/CallObserver.h"

namespace {

using SessionTest = conduit::test::HostTest;

struct QueryFails {};

class FailingSessionQueries final : public host::CallObserver {
  void OnHostCall(const host::HostCallEvent& event) override {
    if (event.call == host::HostCall::kSessionQuery) throw QueryFails{};
  }
};

TEST_F(SessionTest, QueryThatFailsHandsOutNoReference) {
  const int32 references = Registry().GetRefCount();
  FailingSessionQueries observer;
  host::SetCallObserver(&observer);
  EXPECT_THROW(Session().QueryInterface(kIID_IHostServiceRegistry), QueryFails);
  // The observer is a local variable, so it is taken out before it ends and before later calls
  // could reach it.
  host::SetCallObserver(nullptr);
  EXPECT_EQ(Registry().GetRefCount(), references);
}

}  // namespace
