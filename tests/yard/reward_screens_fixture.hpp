#pragma once
// The yard with its screens of rewards as the game builds them (the lucky
// wheel with its box screen, the sign-in), besides every other yard screen,
// at a local clock the test sets.

#include <string>
#include <vector>

#include "data/table_records.hpp"
#include "idle_income_fixture.hpp"
#include "platform/ui/text.hpp"
#include "yard/open_box_panel.hpp"
#include "yard/rand_panel.hpp"
#include "yard/reward_screens.hpp"
#include "yard/sign_panel.hpp"

namespace yard_test {

class RewardScreensTest : public IdleIncomeTest {
protected:
    static constexpr int kSecondsPerDay = 86'400;
    static constexpr int kToday = kNow / kSecondsPerDay;
    static constexpr int kNextMidnight = (kToday + 1) * kSecondsPerDay;
    /// A frame more than the wheel's five seconds of turning.
    static constexpr int kSpinFrames = 5 * 60 + 2;

    void AfterYard(rt::World& scene) override {
        IdleIncomeTest::AfterYard(scene);
        BuildRewardScreens(scene, *scene.Find("Root"), *panel);
    }

    /// A yard whose wheel counters are today's: `spins` left and `refills` videos.
    static data::UserData WheelYard(int spins, int refills) {
        data::UserData record = Yard({3});
        record.randDay = kToday;
        record.randCount = spins;
        record.addRandCount = refills;
        return record;
    }

    RandPanel& Wheel() { return *panel->randPanel; }
    OpenBoxPanel& Box() { return *Wheel().openBoxPanel; }
    SignPanel& Sign() { return *panel->signPanel; }

    /// Taps a yard button and waits out the screen's pop-in.
    void OpenFromYard(const char* button) {
        Tap(PointOf(button));
        world->RunFrames(30);
    }
    std::string TextAt(rt::Behaviour& screen, const char* path) {
        rt::Object* object = screen.GetObject().Find(path);
        rt::Text* text = object ? object->GetComponent<rt::Text>() : nullptr;
        return text ? text->GetText() : "(no text at " + std::string(path) + ")";
    }
    bool ShownAt(rt::Behaviour& screen, const char* path) { return Shown(screen.GetObject().Find(path)); }

    /// The video asked for could not be shown.
    void VideoFailsToShow() {
        ads.RaiseVideoFailedToShow();
        world->RunFrames(2);
    }
};

}  // namespace yard_test
