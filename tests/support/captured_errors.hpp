#pragma once
// Collects the errors logged while it lives, instead of printing them.

#include "support/captured_log.hpp"

namespace rt::testing {

class CapturedErrors : public CapturedLog {
public:
    CapturedErrors() : CapturedLog(LogLevel::Error) {}
};

}  // namespace rt::testing
