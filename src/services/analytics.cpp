/*
 * Turns plain arguments into the service's event records and hands them over. The public senders
 * all end in Send(), the one place that copes with having no service. The service pointer and its
 * started flag are static, so they outlast any single manager; SetService() lowers the flag for a
 * different service, and Init() raises it again after starting that one.
 */
#include "services/analytics.hpp"

#include <optional>
#include <string>

#include "platform/system/log.hpp"

namespace {

// Shared by the six progression overloads. Names a caller does not give stay empty, and
// std::nullopt marks a missing score, so a real score of 0 is still sent as a score. "Level12"
// alone becomes the names "Level12", "", "" with no score.
rt::ProgressionEvent Progression(rt::ProgressionStatus status, std::string_view name1, std::string_view name2,
                                 std::string_view name3, std::optional<int> score) {
    return {.status = status,
            .progression1 = std::string(name1),
            .progression2 = std::string(name2),
            .progression3 = std::string(name3),
            .score = score};
}

}  // namespace

void Analytics::SetService(rt::AnalyticsService* service) {
    // Installing the same service again must not lower the flag, or the next Init() would start it
    // twice.
    if (service == service_) return;
    service_ = service;
    initialized_ = false;
}

void Analytics::Init() {
    // Without a service the flag stays down, so a later Init() can still start one installed in
    // the meantime.
    if (initialized_ || !service_) return;
    rt::Log::Info("(ANALYTICS) Initializing");
    service_->Initialize();
    initialized_ = true;
}

void Analytics::Send(const rt::AnalyticsEvent& event) {
    if (service_) service_->Send(event);
}

void Analytics::SendDesignEvent(std::string_view eventName) { Send(rt::DesignEvent{std::string(eventName), {}}); }

void Analytics::SendDesignEvent(std::string_view eventName, float value) {
    Send(rt::DesignEvent{std::string(eventName), value});
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression) {
    Send(Progression(status, progression, {}, {}, std::nullopt));
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression, int score) {
    Send(Progression(status, progression, {}, {}, score));
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2) {
    Send(Progression(status, progression1, progression2, {}, std::nullopt));
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, int score) {
    Send(Progression(status, progression1, progression2, {}, score));
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3) {
    Send(Progression(status, progression1, progression2, progression3, std::nullopt));
}

void Analytics::SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3, int score) {
    Send(Progression(status, progression1, progression2, progression3, score));
}

void Analytics::SendResourceEvent(rt::ResourceFlow flowType, std::string_view currency, float amount,
                                  std::string_view itemType, std::string_view itemID) {
    // The fields are filled by position. Three of them are text, so swapping two would still
    // compile and send wrong data.
    Send(rt::ResourceEvent{flowType, std::string(currency), amount, std::string(itemType), std::string(itemID)});
}

void Analytics::SendResourceEvent(const rt::ResourceEvent& event) { Send(event); }

void Analytics::SendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                  std::string_view itemID, std::string_view cartType) {
    // Also filled by position, with four text fields; keep the order in step with
    // rt::BusinessEvent.
    Send(rt::BusinessEvent{std::string(currency), amount, std::string(itemType), std::string(itemID),
                           std::string(cartType)});
}

void Analytics::SendErrorEvent(rt::ErrorSeverity severity, std::string_view message) {
    Send(rt::ErrorEvent{severity, std::string(message)});
}
