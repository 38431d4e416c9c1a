#pragma once
// The car yard with what its reward popups need, as the game scene has it:
// the popup layer, the mission chain, the daily calendar, the ruby flights
// and the loading manager that remembers a fresh start. Taps go to elements by their
// --ui-tree path, and the settings store is read as it is on disk.

#include <string>
#include <string_view>

#include "foundation/popup_manager.hpp"
#include "platform/ui/ui_element_path.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_tree.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "progression/missions_manager.hpp"
#include "screens/car_loading_manager.hpp"
#include "screens/code_ui.hpp"
#include "screens/ruby_flights.hpp"
#include "yard/yard_fixture.hpp"

namespace yard_test {

class RewardPopupsTest : public YardTest {
protected:
    static constexpr int kPopupLayerOrder = 80;

    RewardPopupsTest() : YardTest(rt::testing::ScopedSandbox::Commits::OnlyWhenFlushed) {}

    // The yard's ruby counter joins the flights as it is built.
    void BeforeYard(rt::World& scene) override { EnsureRubyFlights(scene); }

    void AfterYard(rt::World& scene) override {
        scene.CreateObject("LoadingManager").AddComponent<CarLoadingManager>();
        code_ui::Overlay(scene, "PopupManager", kPopupLayerOrder).AddComponent<Quorvane::Popup::PopupManager>();
        missions = &scene.CreateObject("MissionsManager").AddComponent<MissionsManager>();
        calendar = &scene.CreateObject("DailyRewardsManager").AddComponent<DailyRewardsManager>();
    }

    /// A player who has been here before (the calendar never greets a new one).
    void Returning() { Store().SetInt(BaseUserDataManager::NewUserKey, 1); }
    void SetRubies(int rubies) { Store().SetString(BaseUserDataManager::CurrencyKey, std::to_string(rubies)); }
    rt::SettingsStore& Store() { return sandbox_.Store(); }
    /// What the settings file holds now (only a flush writes it).
    int OnDiskInt(std::string_view key) const {
        const rt::SettingsStore reader(rt::SettingsStore::DefaultFile(sandbox_.Folder()));
        return reader.GetInt(key, 0);
    }
    std::string OnDiskString(std::string_view key) const {
        const rt::SettingsStore reader(rt::SettingsStore::DefaultFile(sandbox_.Folder()));
        return reader.GetString(key, "");
    }

    rt::Object* Element(std::string_view path) { return rt::FindByPath(rt::UiSystem::Of(*world), path); }
    bool Hittable(std::string_view path) {
        rt::Object* element = Element(path);
        return element && !rt::WhyNotHittable(rt::UiSystem::Of(*world), *element);
    }
    /// Taps the element's centre; it must be there to touch.
    void TapPath(std::string_view path) {
        rt::Object* element = Element(path);
        ASSERT_NE(element, nullptr) << path;
        ASSERT_FALSE(rt::WhyNotHittable(rt::UiSystem::Of(*world), *element).has_value())
            << path << " " << *rt::WhyNotHittable(rt::UiSystem::Of(*world), *element);
        Tap(rt::ScreenCentreOf(*element));
    }
    void RunSeconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    double Rubies() const { return BaseUserDataManager::Instance()->Currency(); }

    MissionsManager* missions = nullptr;
    DailyRewardsManager* calendar = nullptr;
};

}  // namespace yard_test
