#pragma once
// The daily calendar greets a start of the app: once the yard first shows,
// the calendar's rules decide (DailyRewardsManager::ShouldOpenByItself: the
// first load after the start, or the third game; never a new player's first
// session; only when a day is ready), and the start's flag is cleared. The
// popup then opens as soon as the yard could take a tap on its calendar
// button: never over the splash, a race, the yard's tutorial, or another
// screen or popup, so it never takes a tap meant for them.

#include "foundation/base_behaviour.hpp"

namespace rt {
class Object;
}  // namespace rt

class MainPanel;

class DailyRewardsGreeting : public Quorvane::BaseBehaviour {
public:
    // Parts of the yard's own tree.
    MainPanel* yard = nullptr;
    /// The yard's calendar button: the popup waits until it could be tapped.
    rt::Object* dailyRewardsButton = nullptr;

    void Update() override;

private:
    enum class Step { Deciding, Waiting, Done };

    void Decide();

    Step step_ = Step::Deciding;
};
