#pragma once
// The game's door to the analytics service: it starts the service once and
// forwards five kinds of events unchanged. The sends are static, so any code
// can report without finding the manager; ids come from analytics_events.hpp.
//
// The app installs the service with SetService() before it creates the
// manager and keeps it alive while the game runs. Without one, events go
// nowhere. A service is started once however many managers come and go;
// installing another one starts that one with the next manager.

#include <string_view>

#include "foundation/scene_singleton.hpp"
#include "platform/services/analytics_service.hpp"

class Analytics : public Quorvane::SceneSingleton<Analytics> {
public:
    /// The service events go to from now on; nullptr: none.
    static void SetService(rt::AnalyticsService* service);
    /// True once the installed service was started.
    static bool initialized() { return initialized_; }

    static void SendDesignEvent(std::string_view eventName);
    static void SendDesignEvent(std::string_view eventName, float value);

    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression);
    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression, int score);
    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2);
    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, int score);
    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3);
    static void SendProgressionEvent(rt::ProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3, int score);

    static void SendResourceEvent(rt::ResourceFlow flowType, std::string_view currency, float amount,
                                  std::string_view itemType, std::string_view itemID);
    /// The same, for code that already holds the service's record of the change.
    static void SendResourceEvent(const rt::ResourceEvent& event);

    static void SendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                  std::string_view itemID, std::string_view cartType);

    static void SendErrorEvent(rt::ErrorSeverity severity, std::string_view message);

protected:
    void Init() override;

private:
    static void Send(const rt::AnalyticsEvent& event);

    static inline rt::AnalyticsService* service_ = nullptr;
    static inline bool initialized_ = false;
};
