#pragma once
// Collects the lines logged while it lives, from any thread, instead of
// printing them: every line, or only those at a level and above.

#include "platform/system/log.hpp"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

class CapturedLog {
public:
    explicit CapturedLog(LogLevel lowest = LogLevel::Info)
        : previous_(Log::SetSink([this, lowest](LogLevel level, std::string_view line) {
              if (level < lowest) return;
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
