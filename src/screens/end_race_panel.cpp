#include "screens/end_race_panel.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/time_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "data/data_manager.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "screens/race_claim.hpp"
#include "screens/code_ui.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr int kSortingOrder = 30;
constexpr rt::Color kBackdrop{0, 0, 0, 0.7f};
constexpr rt::Color kHomeButton{0.2f, 0.6f, 0.3f, 1};

}  // namespace

void EndRacePanel::ShowEndRace(bool isCompleted, const std::vector<rt::Ref<Car>>& ranking) {
    GetObject().SetActive(true);
    completed_ = isCompleted;
    rewardDue_ = true;
    SoundManager::PlaySound(isCompleted ? AudioTypes::AT_RoadFish : AudioTypes::AT_Fail);
    if (resultText) resultText->SetText(isCompleted ? "Completed" : "Failed");
    if (rankText) rankText->SetText(PlayerRankLine(ranking));
    rt::CanvasGroup& group = code_ui::GroupOf(GetObject());
    code_ui::SetShown(group, true);
    group.SetAlpha(0);
    StopRoutine(fadeIn_);
    fadeIn_ = StartRoutine(FadeIn());
}

void EndRacePanel::Hide() {
    code_ui::SetShown(code_ui::GroupOf(GetObject()), false);
    GetObject().SetActive(false);
}

void EndRacePanel::OnHomeButtonClick() {
    DataManager* data = DataManager::Instance();
    if (rewardDue_ && data && data->init()) {
        const CarFactory* cars = CarFactory::Instance();
        ClaimRaceReward(*data, completed_, cars ? cars->playerCarProgress : 0);
    }
    rewardDue_ = false;
    OnHome.Invoke();
    Hide();
}

rt::Routine EndRacePanel::FadeIn() {
    rt::CanvasGroup& group = code_ui::GroupOf(GetObject());
    for (float timer = 0; timer < kFadeInSeconds; timer += Quorvane::TimeManager::DeltaTime()) {
        group.SetAlpha(timer / kFadeInSeconds);
        co_await rt::NextFrame{};
    }
    group.SetAlpha(1);
}

std::string EndRacePanel::PlayerRankLine(const std::vector<rt::Ref<Car>>& ranking) {
    const auto player = std::ranges::find_if(ranking, [](const rt::Ref<Car>& car) { return car && car->IsPlayer(); });
    if (player == ranking.end()) return {};
    return fmt::format("Rank {} / {}", player - ranking.begin() + 1, ranking.size());
}

EndRacePanel& BuildEndRacePanel(rt::World& world) {
    rt::Object& root = code_ui::Overlay(world, "EndRacePanel", kSortingOrder);
    code_ui::Backdrop(root, kBackdrop);
    auto& panel = root.AddComponent<EndRacePanel>();
    panel.resultText = &code_ui::Label(root, "Result", {0, 300}, {900, 160}, 110);
    panel.rankText = &code_ui::Label(root, "Rank", {0, 120}, {900, 100}, 64);
    panel.homeButton = &code_ui::CaptionedButton(root, "Home", "Home", {0, -250}, {420, 140}, kHomeButton);
    panel.homeButton->onClick.Add(panel, [&panel] { panel.OnHomeButtonClick(); });
    panel.Hide();
    return panel;
}
