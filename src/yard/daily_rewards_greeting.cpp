/*
 * Opens the daily calendar at most once per component. Update first settles whether to greet at
 * all, then polls until the calendar button can be hit; both can happen in one frame.
 */
#include "yard/daily_rewards_greeting.hpp"

#include "data/car_user_data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_tree.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "screens/car_loading_manager.hpp"
#include "yard/daily_rewards_popup.hpp"
#include "yard/main_panel.hpp"

void DailyRewardsGreeting::Update() {
    if (step_ == Step::Done || !yard || !yard->IsPrepared() || !dailyRewardsButton) return;
    if (step_ == Step::Deciding) Decide();
    if (step_ != Step::Waiting || rt::WhyNotHittable(rt::UiSystem::Of(GetWorld()), *dailyRewardsButton)) return;
    step_ = Step::Done;
    ShowDailyRewards(GetWorld(), yard);
}

void DailyRewardsGreeting::Decide() {
    // Set first, so a missing manager ends the greeting instead of trying again.
    step_ = Step::Done;
    DailyRewardsManager* calendar = DailyRewardsManager::Instance();
    CarLoadingManager* loading = CarLoadingManager::Instance();
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    if (!calendar || !loading || !profile) return;
    if (calendar->ShouldOpenByItself(loading->IsInitialLoad, profile->InitialGameCount, profile->IsNewUser())) {
        step_ = Step::Waiting;
    }
    // Cleared only after the rule above has read it, and whatever the answer was.
    loading->IsInitialLoad = false;
}
