#pragma once
// The car yard as the game builds it (the yard over the race scene, the
// packed tables, a saved record the test chooses) in a 1080 × 1920 screen,
// with the analytics events kept and scripted touches on the board a frame
// at a time. Screen points are the UI's world points, so a slot's centre is
// where a finger presses it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/yard_scene.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/analytics.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_analytics_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"
#include "support/yard_records.hpp"
#include "yard/car_port.hpp"
#include "yard/main_panel.hpp"
#include "yard/top_tips.hpp"

namespace yard_test {

class YardTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 3;
    static constexpr float kFrame = 1.0f / 60;

    explicit YardTest(rt::testing::ScopedSandbox::Commits commits = rt::testing::ScopedSandbox::Commits::InTheBackground)
        : sandbox_("yard", commits) {
        Analytics::SetService(&analytics);
    }
    ~YardTest() override { Analytics::SetService(nullptr); }
    void TearDown() override { errors.Check(); }

    /// Stores the record, builds the yard and waits until it is up.
    void Open(const data::UserData& record) {
        sandbox_.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(record));
        OpenStored();
    }
    void OpenStored() {
        world.emplace();
        world->SetHeadlessFrameSeconds(kFrame);
        world->CreateObject("Analytics").AddComponent<Analytics>();
        BeforeYard(*world);
        panel = BuildYard(*world);
        ASSERT_NE(panel, nullptr);
        AfterYard(*world);
        data = DataManager::Instance();
        ASSERT_TRUE(world->RunUntil([this] { return data->init(); }, 600)) << "the packed tables load";
        world->RunFrames(2);
        analytics.events.clear();
    }

    /// What a test adds to the scene before the yard is built (its own ad service).
    virtual void BeforeYard(rt::World&) {}
    /// What it adds once the yard exists, before the tables are in (the yard's other screens).
    virtual void AfterYard(rt::World&) {}

    data::UserRecord& Record() { return data->record; }
    int CarAt(int pos) {
        const int* carId = data->record.carPortDic.Find(pos);
        return carId ? *carId : -1;
    }
    /// The board as it is stored in the settings store now.
    std::vector<data::UserData::CarPort> StoredBoard() {
        const std::optional<data::UserData> stored =
            data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr);
        return stored ? stored->carPortList : std::vector<data::UserData::CarPort>{};
    }

    CarPort& Slot(int pos) { return *panel->carPortList[static_cast<std::size_t>(pos)]; }
    static rt::Vec2 CentreOf(rt::Object& object) {
        const auto corners = rt::RectTransform::Of(object).GetWorldCorners();
        return (corners[0] + corners[2]) / 2;
    }
    rt::Vec2 SlotPoint(int pos) { return CentreOf(Slot(pos).GetObject()); }
    rt::Vec2 PointOf(const char* path) { return CentreOf(*panel->GetObject().Find(path)); }

    void Touch(rt::Vec2 at, bool down, int finger = kFinger) {
        rt::Input::Of(*world).InjectTouch(finger, at, down);
        world->RunFrames(1);
    }
    /// Presses at `from`, moves there in steps through every point of `path`, and lifts at the last.
    void Drag(rt::Vec2 from, const std::vector<rt::Vec2>& path, int finger = kFinger) {
        Touch(from, true, finger);
        rt::Vec2 at = from;
        for (const rt::Vec2 to : path) {
            for (int step = 1; step <= 6; ++step) Touch(at + (to - at) * (static_cast<float>(step) / 6), true, finger);
            at = to;
        }
        Touch(at, false, finger);
    }
    void Tap(rt::Vec2 at, int finger = kFinger) {
        Touch(at, true, finger);
        Touch(at, false, finger);
    }

    /// The messages of the toasts on screen, oldest first.
    std::vector<std::string> Toasts() {
        std::vector<std::string> shown;
        for (rt::Object* tip : panel->topTips->GetObject().Children()) {
            if (tip->IsBeingDestroyed()) continue;
            if (auto* text = tip->Find("Text")->GetComponent<rt::Text>()) shown.push_back(text->GetText());
        }
        return shown;
    }
    std::vector<rt::ResourceEvent> ResourceEvents() const {
        std::vector<rt::ResourceEvent> found;
        for (const rt::AnalyticsEvent& event : analytics.events) {
            if (const auto* resource = std::get_if<rt::ResourceEvent>(&event)) found.push_back(*resource);
        }
        return found;
    }
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (const rt::AnalyticsEvent& event : analytics.events) {
            if (const auto* design = std::get_if<rt::DesignEvent>(&event)) ids.push_back(design->id);
        }
        return ids;
    }

    rt::testing::ScopedScreenSize screen_{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox_;
    rt::testing::FakeAnalyticsService analytics;
    rt::testing::FailOnLoggedErrors errors;
    std::optional<rt::World> world;
    MainPanel* panel = nullptr;
    DataManager* data = nullptr;
};

}  // namespace yard_test
