#pragma once
// Drops every line logged while it lives. For the benchmarks: a race logs as
// it goes, and printing the lines, or keeping them as a test does, would weigh
// on the figures and bury them.

#include <string_view>
#include <utility>

#include "platform/system/log.hpp"

namespace rt::testing {

class SilencedLog {
public:
    SilencedLog() : previous_(Log::SetSink([](LogLevel, std::string_view) {})) {}
    ~SilencedLog() { Log::SetSink(std::move(previous_)); }
    SilencedLog(const SilencedLog&) = delete;
    SilencedLog& operator=(const SilencedLog&) = delete;

private:
    Log::Sink previous_;
};

}  // namespace rt::testing
