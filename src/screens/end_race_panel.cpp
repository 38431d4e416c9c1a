/*
 * Builds the end-of-race shell from its layout and runs it. ShowEndRace starts a routine that
 * fades the canvas group in and then opens the completed or the failed screen, after which
 * OnResultShown is invoked. The builders look up each part by its path from the layout's root, and
 * later code checks the two result handlers for null before using them. Finishing a level also
 * moves the saved record on, so the order of steps in OpenCompleted matters.
 */
#include "screens/end_race_panel.hpp"

#include <string_view>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "foundation/time_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "race/race_analytics.hpp"
#include "screens/code_ui.hpp"
#include "screens/layout_part.hpp"
#include "screens/gem_bonus_button.hpp"
#include "screens/race_completed_panel_handler.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"

namespace events = analytics_events;

namespace {

constexpr std::string_view kLayout = "ui/end_race_panel.json";

rt::Text* TextAt(rt::Object& root, std::string_view path) { return layout_part::Find<rt::Text>(root, path, kLayout); }
rt::Button* ButtonAt(rt::Object& root, std::string_view path) {
    return layout_part::Find<rt::Button>(root, path, kLayout);
}

// A button that was not found is passed over, so one absent part does not stop the rest of the
// screen from being wired.
template <class Click>
void OnClick(rt::Button* button, rt::Behaviour& owner, Click click) {
    if (button) button->onClick.Add(owner, click);
}

GemBonusButton* BuildRubyBonus(rt::Object& root) {
    rt::Object* shown = layout_part::Object(root, "Completed/RubyBonus", kLayout);
    if (!shown) return nullptr;
    auto& bonus = shown->AddComponent<GemBonusButton>();
    bonus.bonusAmountText = TextAt(root, "Completed/RubyBonus/Amount");
    bonus.button = ButtonAt(root, "Completed/RubyBonus");
    // The lambda refers to the component itself, not to the local reference, so it still works
    // after this function returns, for as long as the component lives.
    OnClick(bonus.button, bonus, [&bonus] { bonus.OnClick(); });
    return &bonus;
}

// Gives null when the layout has no Completed part; HideResults and OpenCompleted both check for
// that. The ruby bonus is optional in the same way and leaves rubyBonus null.
RaceCompletedPanelHandler* BuildCompleted(rt::Object& root) {
    rt::Object* screen = layout_part::Object(root, "Completed", kLayout);
    if (!screen) return nullptr;
    auto& handler = screen->AddComponent<RaceCompletedPanelHandler>();
    handler.rewardButton = ButtonAt(root, "Completed/Reward");
    handler.rewardX3Button = ButtonAt(root, "Completed/RewardX3");
    handler.videoMark = layout_part::Object(root, "Completed/RewardX3/Video", kLayout);
    handler.diamondText = TextAt(root, "Completed/Diamond/Amount");
    handler.goldText = TextAt(root, "Completed/Gold/Amount");
    handler.buffText = TextAt(root, "Completed/Buff");
    OnClick(handler.rewardButton, handler, [&handler] { handler.OnRewardButtonClick(); });
    OnClick(handler.rewardX3Button, handler, [&handler] { handler.OnRewardX3ButtonClick(); });
    handler.rubyBonus = BuildRubyBonus(root);
    return &handler;
}

RaceFailedPanelHandler* BuildFailed(rt::Object& root) {
    rt::Object* screen = layout_part::Object(root, "Failed", kLayout);
    if (!screen) return nullptr;
    auto& handler = screen->AddComponent<RaceFailedPanelHandler>();
    handler.rewardButton = ButtonAt(root, "Failed/Reward");
    handler.rewardX3Button = ButtonAt(root, "Failed/RewardX3");
    handler.videoMark = layout_part::Object(root, "Failed/RewardX3/Video", kLayout);
    handler.goldText = TextAt(root, "Failed/Gold/Amount");
    handler.failTipsText = TextAt(root, "Failed/Tips");
    OnClick(handler.rewardButton, handler, [&handler] { handler.OnRewardButtonClick(); });
    OnClick(handler.rewardX3Button, handler, [&handler] { handler.OnRewardX3ButtonClick(); });
    return &handler;
}

// Without a profile instance nothing is reported, and the result screen opens all the same.
void ReportRaceEnded(bool completed) {
    if (const CarUserDataManager* profile = CarUserDataManager::Instance()) {
        race_analytics::SendRaceEnded(*profile, completed);
    }
}

}  // namespace

void EndRacePanel::ShowEndRace(bool isCompleted) {
    GetObject().SetActive(true);
    if (bg) bg->SetActive(true);
    // A show that comes during an earlier fade replaces it. Otherwise both routines could reach
    // OpenCompleted and move the record on two levels for one race.
    StopRoutine(endRace_);
    endRace_ = StartRoutine(EndRace(isCompleted));
}

void EndRacePanel::Hide() {
    HideResults();
    if (bg) bg->SetActive(false);
    GetObject().SetActive(false);
}

// Leaves the shell object and its backdrop alone; Hide switches those off afterwards. With alpha
// at 0 the group must also stop blocking raycasts, or an invisible panel would swallow touches.
void EndRacePanel::HideResults() {
    if (raceFailedPanel) raceFailedPanel->GetObject().SetActive(false);
    if (raceCompletedPanel) raceCompletedPanel->GetObject().SetActive(false);
    rt::CanvasGroup& group = code_ui::GroupOf(GetObject());
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
}

rt::Routine EndRacePanel::EndRace(bool isCompleted) {
    rt::CanvasGroup& group = code_ui::GroupOf(GetObject());
    group.SetInteractable(true);
    // Touches are blocked from the first frame of the fade, so they cannot reach what lies behind
    // the panel while it is still half transparent.
    group.SetBlocksRaycasts(true);
    for (float timer = 0; timer < kFadeInSeconds; timer += Quorvane::TimeManager::DeltaTime()) {
        // Alpha follows the elapsed share of the fade: 0.05 s into 0.2 s gives 0.25.
        group.SetAlpha(timer / kFadeInSeconds);
        co_await rt::NextFrame{};
    }
    // The loop ends once the timer reaches the fade time, so the last alpha it set is below 1;
    // this makes the panel fully opaque.
    group.SetAlpha(1);
    // With no DataManager, or when init() returns false, the routine ends here: no result screen
    // opens and OnResultShown is not invoked. OpenCompleted relies on this check when it
    // dereferences the instance.
    if (!DataManager::Instance() || !DataManager::Instance()->init()) co_return;
    if (isCompleted) {
        OpenCompleted();
    } else {
        OpenFailed();
    }
    OnResultShown.Invoke();
}

// The screen reads the level just finished; then the record moves on to the
// next one and is on disk before the player can claim anything.
void EndRacePanel::OpenCompleted() {
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    SoundManager::PlaySound(AudioTypes::AT_RoadFish);
    // Only the screen depends on this pointer; the report, the level step and the saves below run
    // without it.
    if (raceCompletedPanel) raceCompletedPanel->Appear(*this);
    ReportRaceEnded(true);
    // Appear and the race report come before this line, while curLvId is still the level just
    // raced. If that was 7, it becomes 8 here and the HighLevel event carries 8.
    ++record.curLvId;
    Analytics::SendDesignEvent(events::HighLevel(record.curLvId));
    // Both saves must stay below the increment, or they would store the level that has just been
    // finished. The local save is made before the upload is started.
    data.SaveNow();
    data.SaveDataToServer();
}

// Never touches curLvId, so the same level comes up again. The report and the sound do not depend
// on the panel being there.
void EndRacePanel::OpenFailed() {
    ReportRaceEnded(false);
    SoundManager::PlaySound(AudioTypes::AT_Fail);
    if (raceFailedPanel) raceFailedPanel->Appear(*this);
}

EndRacePanel* BuildEndRacePanel(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    auto& panel = root.AddComponent<EndRacePanel>();
    panel.bg = layout_part::Object(root, "bg", kLayout);
    panel.raceCompletedPanel = BuildCompleted(root);
    panel.raceFailedPanel = BuildFailed(root);
    TranslateWhenTablesAreIn(root);
    // Hiding comes after both handlers are set, because Hide reaches the result screens through
    // those pointers. Called earlier, it would leave them active.
    panel.Hide();
    return &panel;
}
