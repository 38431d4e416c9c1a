/*
 * Turns each event into a JSON object and appends it to the file as a single line. Send lets
 * std::visit pick the Fields overload for the event's type, adds the time and writes the line.
 * Each line is flushed, so a reader following the file sees it without waiting for a buffer to
 * fill. Initialize must have opened the file first.
 */
#include "platform/services/desktop/desktop_analytics_service.hpp"

#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/system/clock.hpp"
#include "platform/system/log.hpp"

namespace rt {
namespace {

using nlohmann::json;

// A float widened to double prints as 0.10000000149011612; its shortest
// decimal form reads as what the game sent.
double AsWritten(float value) { return std::stod(fmt::format("{}", value)); }

const char* Name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value that is none of the enumerators.
    return "start";
}

const char* Name(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

const char* Name(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug: return "debug";
        case ErrorSeverity::Info: return "info";
        case ErrorSeverity::Warning: return "warning";
        case ErrorSeverity::Error: return "error";
        case ErrorSeverity::Critical: return "critical";
    }
    return "error";
}

// The library reads a list of pairs that start with strings as an object. It keeps the keys
// sorted, so the order written here is not the order in the file.
json Fields(const DesignEvent& event) {
    json line{{"kind", "design"}, {"id", event.id}};
    // Without a value the key is left out, which keeps "no value" apart from a value of 0.
    if (event.value) line["value"] = AsWritten(*event.value);
    return line;
}

json Fields(const ProgressionEvent& event) {
    json names = json::array();
    for (const std::string* name : {&event.progression1, &event.progression2, &event.progression3}) {
        // Empty names are skipped rather than written as "", so "World1", "", "Level3" becomes
        // ["World1","Level3"] and a gap in the middle can't be seen.
        if (!name->empty()) names.push_back(*name);
    }
    json line{{"kind", "progression"}, {"status", Name(event.status)}, {"progression", std::move(names)}};
    if (event.score) line["score"] = *event.score;
    return line;
}

json Fields(const ResourceEvent& event) {
    return {{"kind", "resource"},        {"flow", Name(event.flow)},  {"currency", event.currency},
            {"amount", AsWritten(event.amount)}, {"itemType", event.itemType}, {"itemId", event.itemId}};
}

json Fields(const BusinessEvent& event) {
    return {{"kind", "business"},       {"currency", event.currency}, {"amount", event.amount},
            {"itemType", event.itemType}, {"itemId", event.itemId},     {"cartType", event.cartType}};
}

json Fields(const ErrorEvent& event) {
    return {{"kind", "error"}, {"severity", Name(event.severity)}, {"message", event.message}};
}

}  // namespace

// Only puts the path together; the disk is not touched until Initialize.
DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}

void DesktopAnalyticsService::Initialize() {
    if (initialised_) return;
    std::error_code error;
    // The error code keeps this from throwing. It isn't read, since a folder that is still missing
    // makes the open below fail, which is reported.
    std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app);
    if (!out_) {
        Log::Error("(DESKTOP ANALYTICS) Couldn't open " + file_.string() + "; events are dropped");
        // initialised_ stays false, so Send goes on dropping events and a later Initialize tries
        // again.
        return;
    }
    initialised_ = true;
    Log::Info("(DESKTOP ANALYTICS) Appending events to " + file_.string());
}

void DesktopAnalyticsService::Send(const AnalyticsEvent& event) {
    if (!initialised_) {
        Log::Warning("(DESKTOP ANALYTICS) An event came before the start-up and was dropped");
        return;
    }
    json line = std::visit([](const auto& e) { return Fields(e); }, event);
    line["time"] = Clock::LocalSecondsSince1970();
    // Invalid UTF-8 in a game text must not cost the whole line.
    out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace rt
