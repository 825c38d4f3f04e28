#include "HostTest.h"

namespace conduit::test {

HostTest::HostTest() = default;

// Runs after the derived fixtures' members are gone.
HostTest::~HostTest() {
  session_.End();
  baseline_.ExpectUnchanged();
}

}  // namespace conduit::test
