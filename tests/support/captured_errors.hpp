#pragma once
// Collects the errors logged while it lives, from any thread, instead of printing them.

#include "platform/log.hpp"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

class CapturedErrors {
public:
    CapturedErrors()
        : previous_(Log::SetSink([this](LogLevel level, std::string_view line) {
              if (level != LogLevel::Error) return;
              std::lock_guard lock(mutex_);
              lines_.emplace_back(line);
          })) {}
    ~CapturedErrors() { Log::SetSink(std::move(previous_)); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace rt::testing
