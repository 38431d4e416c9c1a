/*
 * Lists every mission as a pooled row, scrolls to the active one and lets the rows around it pop
 * in. MakeMissionsPopup builds the popup inactive; Init then fills it, subscribes to mission
 * changes and starts ScrollAndPop, which finishes the layout a frame later. Rows sit in `buttons`
 * in chain order, so index i is mission i + 1, and UpdateButtons and the scroll rely on that. The
 * manager's active mission counts from 0 while row numbers count from 1. Closing ends the
 * subscription.
 */
#include "yard/missions_popup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/base_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "progression/missions_manager.hpp"
#include "screens/layout_part.hpp"
#include "services/sound_manager.hpp"
#include "yard/mission_button.hpp"

namespace missions_list {

// The row before the active one sits two rows below the top; the last
// three rows fill the bottom.
float ScrollPosition(int activeMission, int count) {
    // The result is 1 at the top and 0 at the bottom. With 10 missions `from` is 7 and `to` is 2:
    // active mission 3 gives 1, mission 5 gives (4 - 7) / (2 - 7) = 0.6, and mission 8 or later
    // gives 0.
    const float from = static_cast<float>(count - 3);
    const float to = 2;
    // Exactly five missions would otherwise divide by zero.
    if (from == to) return 0;
    return std::clamp((static_cast<float>(activeMission - 1) - from) / (to - from), 0.0f, 1.0f);
}

// Index of the first row that pops in. Among 10 missions, active mission 5 starts at row index 2,
// the first three always start at 0, and from 7 on the last kAnimatedButtons rows are taken. The
// max keeps a short list from giving a negative index.
int FirstAnimatedButton(int activeMission, int count) {
    if (activeMission < 3) return 0;
    if (activeMission > count - 4) return std::max(0, count - kAnimatedButtons);
    return activeMission - 3;
}

}  // namespace missions_list

namespace {

constexpr std::string_view kLayout = "ui/missions_popup.json";

}  // namespace

void MissionsPopup::Init(float delay) {
    SoundManager::PlaySound(AudioTypes::Popup);
    MissionsManager* missions = MissionsManager::Instance();
    Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    // Cleared before the early return, so a popup that cannot be filled holds no rows from an
    // earlier opening.
    buttons.clear();
    if (!missions || !pool || !missionsList) return;
    const int count = static_cast<int>(missions->Missions.size());
    const int firstAnimated = missions_list::FirstAnimatedButton(missions->ActiveMission(), count);
    for (int number = 1; number <= count; ++number) {
        BaseMission& mission = missions->Missions[static_cast<std::size_t>(number - 1)];
        // Done before the row is filled, so a mission whose goal has been met opens with its claim
        // button already showing.
        if (mission.CompletionCheck()) mission.CompleteMission();
        MissionButton* button = pool->GetPooledObject<MissionButton>();
        if (!button) break;
        rt::Object& row = button->GetObject();
        row.SetParent(missionsList, false);
        row.SetName(std::to_string(number));
        const bool animated = number - 1 >= firstAnimated && number - 1 < firstAnimated + missions_list::kAnimatedButtons;
        // Rows that will pop in are hidden from the start, or they would show at full size during
        // the frame ScrollAndPop waits.
        row.SetLocalScale(animated ? rt::Vec3::Zero() : rt::Vec3::One());
        button->Popup = this;
        button->Initialize(number, number == missions->ActiveMission() + 1);
        buttons.emplace_back(button);
    }
    // The manager keeps this callback, so it holds a Ref and tests it instead of using a bare
    // `this`.
    missions->OnMissionsUpdate = [popup = rt::Ref<MissionsPopup>(this)] {
        if (popup) popup->UpdateButtons();
    };
    StartRoutine(ScrollAndPop(delay));
}

// The rows wait a frame for the list to take its size before the scroll is set.
rt::Routine MissionsPopup::ScrollAndPop(float delay) {
    co_await rt::EndOfFrame{};
    // The list needs its full height before the scroll is set, as the normalized position is a
    // share of that height.
    LayOutList();
    if (scroll) scroll->SetVerticalNormalizedPosition(ActiveMissionPosition());
    const MissionsManager* missions = MissionsManager::Instance();
    const int count = static_cast<int>(buttons.size());
    const int first = missions_list::FirstAnimatedButton(missions ? missions->ActiveMission() : -1, count);
    for (int k = 0; k < missions_list::kAnimatedButtons && first + k < count; ++k) {
        if (MissionButton* button = buttons[static_cast<std::size_t>(first + k)].Get()) {
            // Each row starts kPopStep after the one above it: the third begins at delay + 2 *
            // kPopStep.
            button->PopIn(delay + kPopStep * static_cast<float>(k));
        }
    }
}

// Rows are stacked downward by index, and the list's height is the rows' pitches plus padding at
// both ends. missionsList must exist here; Init starts the routine only when it does.
void MissionsPopup::LayOutList() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (MissionButton* button = buttons[i].Get()) {
            rt::RectTransform::Of(button->GetObject())
                .SetAnchoredPosition({0, -kListPadding - kRowPitch * static_cast<float>(i)});
        }
    }
    rt::RectTransform& list = rt::RectTransform::Of(*missionsList);
    list.SetSizeDelta({list.SizeDelta().x, 2 * kListPadding + kRowPitch * static_cast<float>(buttons.size())});
}

float MissionsPopup::ActiveMissionPosition() const {
    const MissionsManager* missions = MissionsManager::Instance();
    return missions_list::ScrollPosition(missions ? missions->ActiveMission() : -1,
                                         static_cast<int>(buttons.size()));
}

void MissionsPopup::ScrollToNewMission() {
    if (!scroll) return;
    rt::ScrollRect* list = scroll;
    // Movement left over from the player's drag would pull against the tween.
    scroll->StopMovement();
    rt::Tweens::Of(GetWorld()).ValueTo(
        GetObject(), scroll->VerticalNormalizedPosition(), ActiveMissionPosition(), kScrollSeconds,
        [list](float position) { list->SetVerticalNormalizedPosition(position); },
        {.name = "ScrollToNewMission", .ease = rt::Ease::EaseOutSine});
}

// Refills the texts and states only; the rows keep their places, scale and the list's scroll.
void MissionsPopup::UpdateButtons() {
    const MissionsManager* missions = MissionsManager::Instance();
    if (!missions) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (MissionButton* button = buttons[i].Get()) button->Initialize(number, number == missions->ActiveMission() + 1);
    }
}

void MissionsPopup::CloseButtonPressed() {
    // A second tap while the popup is closing neither sounds nor closes it again.
    if (IsClosing()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (MissionsManager* missions = MissionsManager::Instance()) missions->OnMissionsUpdate = nullptr;
    Close(0);
}

void MissionsPopup::Update() {
    const BaseUserDataManager* profile = BaseUserDataManager::Instance();
    // Read every frame, so the balance follows claims and skips without a callback. The cast shows
    // whole units only.
    if (balanceText && profile) balanceText->SetText(std::to_string(static_cast<long long>(profile->Currency())));
}

// Gives null when the layout cannot be loaded. Otherwise the popup comes back inactive and without
// rows, which Init adds.
MissionsPopup* MakeMissionsPopup(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    root.SetActive(false);
    auto& popup = root.AddComponent<MissionsPopup>();
    popup.isFullScreen = true;
    popup.background = layout_part::Find<rt::Image>(root, "Background", kLayout);
    popup.popupContent = layout_part::Object(root, "root", kLayout);
    popup.scroll = layout_part::Find<rt::ScrollRect>(root, "root/List", kLayout);
    popup.missionsList = layout_part::Object(root, "root/List/Content", kLayout);
    popup.balanceText = layout_part::Find<rt::Text>(root, "root/Balance/Text", kLayout);
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(popup, [&popup] { popup.CloseButtonPressed(); });
    }
    if (const DataManager* data = DataManager::Instance()) data->TranslateLabels(root);
    return &popup;
}
