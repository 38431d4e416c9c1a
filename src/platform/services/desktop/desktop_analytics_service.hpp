#pragma once
// Analytics without an analytics back end: every event becomes one line of
// JSON appended to "analytics.jsonl" in the given folder, so a developer can
// follow what the game reports with tail -f or jq. Each line holds "kind"
// (design, progression, resource, business or error), the event's fields
// and "time", the device's local clock in seconds since 1970.

#include <filesystem>
#include <fstream>

#include "platform/services/analytics_service.hpp"

namespace rt {

class DesktopAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalyticsService(std::filesystem::path folder);

    const std::filesystem::path& File() const { return file_; }

    /// Opens the file for appending; events before this are dropped with a warning.
    void Initialize() override;
    void Send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool initialised_ = false;
};

}  // namespace rt
