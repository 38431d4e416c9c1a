#pragma once
// The platform's log: lines to standard error on desktop. Tests may install a
// sink to capture what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    /// Replaces where lines go; an empty sink restores standard error.
    /// Returns the sink that was installed before.
    static Sink SetSink(Sink sink);
};

}  // namespace rt
