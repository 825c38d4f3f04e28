/*
 * Checks that the global error code and its message change together, so that no message outlives
 * the code it was set with.
 */
#include <gtest/gtest.h>

#include "HostTest.h"
#include "host/ErrorUtils.h"
#include "host/application/GlobalError.h"

namespace {

using ErrorUtilsTest = conduit::test::HostTest;

TEST_F(ErrorUtilsTest, KeepsTheMessageUntilTheCodeIsSetAgain) {
  const HostString message("line 2, column 7: tag mismatch");
  ErrorUtils::SetGlobalErrorCode(1, &message, nullptr, nullptr);
  EXPECT_EQ(ErrorUtils::GetGlobalErrorCode(), 1);
  EXPECT_EQ(host::GlobalErrorMessage(), "line 2, column 7: tag mismatch");

  // A new code without a message must not keep the old message beside it.
  ErrorUtils::SetGlobalErrorCode(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(ErrorUtils::GetGlobalErrorCode(), 2);
  EXPECT_EQ(host::GlobalErrorMessage(), "");

  // The message is set anew because the step before had emptied it; otherwise the check that code
  // 0 clears it would prove nothing.
  ErrorUtils::SetGlobalErrorCode(1, &message, nullptr, nullptr);
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(host::GlobalErrorMessage(), "");
}

}  // namespace
