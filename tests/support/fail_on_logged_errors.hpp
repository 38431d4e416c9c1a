#pragma once
// The errors logged during a test, each a failure of that test. The game logs
// what goes wrong and carries on, so an error the test did not look for would
// otherwise pass unseen. The fixture calls Check() from its TearDown: after
// the test's body, before the fixture and its scene are taken down.

#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "support/captured_errors.hpp"

namespace rt::testing {

class FailOnLoggedErrors : public CapturedErrors {
public:
    /// One failure for every error logged so far, reported where Check() is called.
    void Check(std::source_location where = std::source_location::current()) const {
        for (const std::string& line : Lines()) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "logged: " << line;
        }
    }
};

}  // namespace rt::testing
