#pragma once
// The car yard with every screen the game gives it, its screens of idle
// income included, at a local clock the test sets.

#include <optional>
#include <string>
#include <string_view>

#include "car_screens_fixture.hpp"
#include "platform/core/object.hpp"
#include "platform/system/clock.hpp"
#include "platform/ui/button.hpp"
#include "yard/gas_exchange_panel.hpp"
#include "yard/idle_income_screens.hpp"
#include "yard/offline_panel.hpp"
#include "yard/speed_x2_panel.hpp"

namespace yard_test {

class IdleIncomeTest : public CarScreensTest {
protected:
    static constexpr int kNow = 1'700'000'000;

    IdleIncomeTest() { rt::Clock::SetForTests(kNow); }
    ~IdleIncomeTest() override { rt::Clock::SetForTests(std::nullopt); }

    void AfterYard(rt::World& scene) override {
        CarScreensTest::AfterYard(scene);
        BuildIdleIncomeScreens(scene, *scene.Find("Root"), *panel);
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

    using CarScreensTest::Shown;
    static bool Shown(const rt::Behaviour& screen) { return screen.GetObject().ActiveSelf(); }
    using CarScreensTest::Press;
    void Press(rt::Behaviour& screen, const char* path) { Press(ButtonAt(screen, path)); }
    bool Usable(rt::Behaviour& screen, const char* path) {
        const rt::Button* button = ButtonAt(screen, path);
        return button && button->IsInteractable();
    }

    /// What a purchase or a reward changes, for comparing before and after a refusal.
    std::string Balances() {
        const data::UserData& user = Record().userData;
        return "gold " + user.gold.ToString() + ", diamonds " + std::to_string(user.diamond) + ", gas " +
               std::to_string(user.gas) + ", booster end " + std::to_string(user.speedX2EndTime) + ", refill end " +
               std::to_string(user.gasEndTime);
    }
};

}  // namespace yard_test
