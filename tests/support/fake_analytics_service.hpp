#pragma once
// An analytics service that keeps every event it was sent, in order.

#include <vector>

#include "platform/services/analytics_service.hpp"

namespace rt::testing {

class FakeAnalyticsService final : public AnalyticsService {
public:
    int initializeCalls = 0;
    std::vector<AnalyticsEvent> events;

    void Initialize() override { ++initializeCalls; }
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }
};

}  // namespace rt::testing
