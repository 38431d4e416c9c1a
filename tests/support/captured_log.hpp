#pragma once
// Collects every line logged while it lives, whatever its level, instead of printing it.

#include "platform/log.hpp"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

class CapturedLog {
public:
    CapturedLog()
        : previous_(Log::SetSink([this](LogLevel, std::string_view line) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(line);
          })) {}
    ~CapturedLog() { Log::SetSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// The lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.starts_with(prefix)) found.push_back(line);
        }
        return found;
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
