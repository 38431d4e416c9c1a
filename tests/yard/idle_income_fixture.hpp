#pragma once
// The car yard with its screens of idle income, the reward notices and a
// rewarded-video service the test steers, at a local clock the test sets.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/system/clock.hpp"
#include "platform/ui/button.hpp"
#include "screens/get_coin_panel.hpp"
#include "services/ad_manager.hpp"
#include "support/fake_ad_service.hpp"
#include "yard/gas_exchange_panel.hpp"
#include "yard/idle_income_screens.hpp"
#include "yard/offline_panel.hpp"
#include "yard/speed_x2_panel.hpp"
#include "yard_fixture.hpp"

namespace yard_test {

class IdleIncomeTest : public YardTest {
protected:
    static constexpr int kNow = 1'700'000'000;

    IdleIncomeTest() {
        rt::Clock::SetForTests(kNow);
        AdManager::SetService(&ads);
    }
    ~IdleIncomeTest() override {
        world.reset();  // before the ad service it uses
        AdManager::SetService(nullptr);
        rt::Clock::SetForTests(std::nullopt);
    }

    void AddManagers() override { world->CreateObject("AdManager").AddComponent<AdManager>(); }
    void AddScreens() override {
        coins = &BuildGetCoinPanel(*world);
        BuildIdleIncomeScreens(*world, world->CreateObject("Root"), *panel);
    }

    /// Opens the yard on `record`, last seen `secondsAway` ago.
    void OpenAfter(data::UserData record, int secondsAway) {
        record.offlineTime = kNow - secondsAway;
        Open(record);
        world->RunFrames(30);  // past the panels' opening animation
    }
    static void SetClock(int second) { rt::Clock::SetForTests(second); }

    OfflinePanel& Offer() { return *panel->offlinePanel; }
    SpeedX2Panel& Booster() { return *panel->speedX2Panel; }
    GasExchangePanel& Exchange() { return *panel->gasExchangePanel; }
    static bool Shown(const rt::Behaviour& screen) { return screen.GetObject().ActiveSelf(); }

    void Press(rt::Behaviour& screen, std::string_view path) {
        rt::Object* element = screen.GetObject().Find(path);
        ASSERT_NE(element, nullptr) << path;
        Tap(CentreOf(*element));
    }
    bool Usable(rt::Behaviour& screen, std::string_view path) {
        rt::Object* element = screen.GetObject().Find(path);
        return element && element->GetComponent<rt::Button>()->IsInteractable();
    }

    /// A video is ready for the next request.
    void VideoReady() {
        ads.RaiseVideoAvailability(true);
        world->RunFrames(1);
    }
    /// The video shown ends: watched to the end, or closed early.
    void VideoEnds(bool watched) {
        if (watched) ads.RaiseVideoRewarded();
        ads.RaiseVideoClosed();
        world->RunFrames(watched ? 2 : 70);  // an early close waits a second for a late reward
    }

    /// What a purchase or a reward changes, for comparing before and after a refusal.
    std::string Balances() {
        const data::UserData& user = Record().userData;
        return "gold " + user.gold.ToString() + ", diamonds " + std::to_string(user.diamond) + ", gas " +
               std::to_string(user.gas) + ", booster end " + std::to_string(user.speedX2EndTime) + ", refill end " +
               std::to_string(user.gasEndTime);
    }

    /// The record as it is stored in the settings store now.
    data::UserData Stored() {
        return *data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr);
    }
    /// The "+N" notices up now.
    std::vector<std::string> Notices() {
        std::vector<std::string> shown;
        for (rt::Object* notice : coins->GetObject().Children()) {
            if (notice->IsBeingDestroyed()) continue;
            shown.push_back(notice->Find("Count")->GetComponent<rt::Text>()->GetText());
        }
        return shown;
    }

    rt::testing::FakeAdService ads;
    GetCoinPanel* coins = nullptr;
};

}  // namespace yard_test
