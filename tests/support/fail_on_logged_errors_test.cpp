// A logged error fails the test that logged it, once per error, at the
// fixture's check; lines below an error fail nothing.
#include "support/fail_on_logged_errors.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/system/log.hpp"

namespace rt::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

TEST(FailOnLoggedErrorsTest, EachErrorIsOneFailureReportedWhereTheCheckIsMade) {
    FailOnLoggedErrors errors;
    Log::Info("a lap");
    Log::Warning("slow frame");
    Log::Error("no store");
    Log::Error("no table");

    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(&failures);
        errors.Check();
    }
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("logged: no store"));
    EXPECT_THAT(failures.GetTestPartResult(1).message(), HasSubstr("logged: no table"));
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed()) << "the test goes on to its other checks";
    EXPECT_THAT(failures.GetTestPartResult(0).file_name(), EndsWith("fail_on_logged_errors_test.cpp"));
}

}  // namespace
}  // namespace rt::testing
