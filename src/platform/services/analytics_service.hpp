#pragma once
// The analytics service as the game sees it: five kinds of events, sent as
// they happen; delivery, batching and retries belong to the service.

#include <optional>
#include <string>
#include <variant>

namespace rt {

/// Something the player did, named by a colon-joined id such as "NewCar:AdClick".
struct DesignEvent {
    std::string id;
    std::optional<float> value;
    bool operator==(const DesignEvent&) const = default;
};

enum class ProgressionStatus { Start, Complete, Fail };

/// An attempt at a stage of the game; the names go from the widest to the
/// narrowest, and the unused ones stay empty.
struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression1;
    std::string progression2;
    std::string progression3;
    std::optional<int> score;
    bool operator==(const ProgressionEvent&) const = default;
};

/// Source: the player gains the amount; sink: the player spends it.
enum class ResourceFlow { Source, Sink };

/// A change of one of the player's in-game currencies.
struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    float amount = 0;
    std::string itemType;
    std::string itemId;
    bool operator==(const ResourceEvent&) const = default;
};

/// A payment in real money; the amount is in the currency's smallest unit (cents).
struct BusinessEvent {
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
    bool operator==(const BusinessEvent&) const = default;
};

enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

struct ErrorEvent {
    ErrorSeverity severity = ErrorSeverity::Error;
    std::string message;
    bool operator==(const ErrorEvent&) const = default;
};

using AnalyticsEvent = std::variant<DesignEvent, ProgressionEvent, ResourceEvent, BusinessEvent, ErrorEvent>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    /// Events sent before this are dropped, as the service is not ready for them.
    virtual void Initialize() = 0;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace rt
