#pragma once

#include <gtest/gtest.h>

#include "LedgerCheck.h"
#include "host/InterfacePtr.h"
#include "host/application/ScopedSession.h"

namespace conduit::test {

// A fresh current session for every test. Once the test and its fixture have released what they
// hold, the fixture empties the service registry, ends the session and checks that the host's
// ledger is back where it was: no memory leaked and every reference balanced.
class HostTest : public ::testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  host::HostSession& Session() const { return session_.Get(); }
  host::ObjectModel& ObjectModel() const { return session_.GetObjectModel(); }
  host::ServiceRegistry& Registry() const { return session_.GetServiceRegistry(); }

 private:
  LedgerBaseline baseline_;
  host::ScopedSession session_;
};

}  // namespace conduit::test
