/*
 * Sends each line either to the installed sink or to standard error, never to both; a sink gets
 * the level separately and no prefix.
 */
#include "platform/system/log.hpp"

#include <cstdio>

namespace rt {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace rt
