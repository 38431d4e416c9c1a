/*
 * Celebrates a newly reached car level and pays its diamonds. Show fills the screen from the car's
 * data; a click then either claims at once or goes through a rewarded video, and both ways end in
 * Claim, which pays, clears the debt in the record, saves and hides the screen. RewardOwed guards
 * both ways, so the record's newCarRewardCarId must already name the shown car or the buttons pay
 * nothing. While videoPlaying_ is set, neither button starts a claim.
 */
#include "yard/new_car_panel.hpp"

#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"
#include "yard/like_panel.hpp"
#include "yard/main_panel.hpp"

namespace {

constexpr std::string_view kLayout = "ui/new_car_panel.json";
// Multiplies the reward after a completed video: a reward of 50 pays 100.
constexpr int kVideoFactor = 2;
// How many left-hand labels the layout is searched for, Left1 and Left2.
constexpr int kMergedCars = 2;

// A missing label is skipped, so the rest of the screen still fills in.
void SetLabel(rt::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// Needs a live DataManager. It only displays the reward; the debt itself is not set here.
void NewCarPanel::Show(int newCarId) {
    const DataManager& data = *DataManager::Instance();
    carId = newCarId;
    Analytics::SendDesignEvent(analytics_events::HighCar(carId));
    SoundManager::PlaySound(AudioTypes::GemBonus);
    GetObject().SetActive(true);
    if (car) car->SetSprite(LoadCarImage(carId));
    // Kept in the panel so that the claim pays the same number the player was shown.
    reward = data.GetCarByID(carId).reward;
    SetLabel(rewardText, std::to_string(reward));
    SetLabel(carLVText, "LV" + std::to_string(carId));
    SetLabel(carNameText, data.GetLanByKey(data.GetCarByID(carId).name));
    // The merge picture: for car 5 the left labels read 4 and the right one 5.
    for (rt::Text* label : leftList) SetLabel(label, std::to_string(carId - 1));
    for (rt::Text* label : rightList) SetLabel(label, std::to_string(carId));
    GrowButton(rewardBtn);
    GrowButton(videoRewardBtn);
}

// Grows the button from nothing to full size, slightly overshooting because of the ease. The scale
// is reset first, so each Show plays it anew, and the tween runs on even when game time is slowed
// or stopped.
void NewCarPanel::GrowButton(rt::Button* button) {
    if (!button) return;
    rt::Object& object = button->GetObject();
    object.SetLocalScale({0, 0, 1});
    rt::Tweens::Of(GetWorld()).ScaleTo(object, rt::Vec3::One(), kButtonGrowSeconds,
                                       {.ease = rt::Ease::EaseOutBack, .ignoreTimeScale = true});
}

// Closing takes the normal reward, so dismissing the screen does not forfeit the diamonds.
void NewCarPanel::OnClickClose() { OnClickReward(); }

void NewCarPanel::OnClickReward() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // After a claim the record holds 0, so a second tap stops here. During a video the normal
    // claim is held back too, as it would settle the debt and leave the video nothing to double.
    if (!RewardOwed() || videoPlaying_) return;
    Claim(reward);
    Analytics::SendDesignEvent(analytics_events::kNewCarNormal);
}

void NewCarPanel::OnClickVideoReward() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (!RewardOwed() || videoPlaying_ || !RewardedVideoReady()) return;
    // Set before the request, so a callback arriving during the call clears it and is not
    // overwritten afterwards.
    videoPlaying_ = true;
    Analytics::SendDesignEvent(analytics_events::kNewCarAdClick);
    ShowRewardedVideoTo(*this, &NewCarPanel::OnVideoWatched, &NewCarPanel::OnVideoFailedToShow);
}

void NewCarPanel::OnVideoWatched(bool complete) {
    // Cleared whatever the outcome. After an incomplete video the reward is still owed, and the
    // player can take it normally or try another video.
    videoPlaying_ = false;
    if (!complete || !RewardOwed()) return;
    Analytics::SendDesignEvent(analytics_events::kNewCarAdEnd);
    Claim(kVideoFactor * reward);
}

// The debt is untouched, so both ways of claiming are open again.
void NewCarPanel::OnVideoFailedToShow() { videoPlaying_ = false; }

bool NewCarPanel::RewardOwed() const {
    const DataManager* data = DataManager::Instance();
    // The test for a positive carId matters because 0 in the record means nothing is owed: a panel
    // not yet shown also has carId 0 and would otherwise match.
    return data && carId > 0 && data->record.userData.newCarRewardCarId == carId;
}

// The diamonds and the end of the debt reach the disk in one save.
void NewCarPanel::Claim(int diamonds) {
    // Both callers check RewardOwed first, which also establishes that the instance exists.
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    record.diamond += diamonds;
    // From here RewardOwed is false, so no later click or video answer can pay this car again.
    record.newCarRewardCarId = 0;
    data.SaveNow();
    data::Report(data.onResourceEvent, {.flow = rt::ResourceFlow::Source,
                                        .currency = std::string(analytics_events::kDiamond),
                                        .amount = static_cast<float>(diamonds),
                                        .itemType = std::string(analytics_events::kItemNewCar),
                                        .itemId = std::string(analytics_events::kItemNewCar)});
    GetObject().SetActive(false);
    NewCarPort();
    if (GetCoinPanel* notice = GetCoinPanel::Instance()) notice->Show(diamonds, GetCoinPanel::kDiamond);
    // With likeCarLv at 5, cars 5, 10 and 15 bring up the rating request and car 6 does not.
    if (LikePanel* like = likePanel.Get(); like && carId % data.baseConfig().likeCarLv == 0) like->Show();
}

void NewCarPanel::NewCarPort() {
    if (MainPanel* yard = mainPanel.Get()) yard->ShowGuide();
}

void NewCarPanel::Update() {
    // Polled, because a video can become ready or run out while the screen is open.
    if (videoRewardBtn) videoRewardBtn->SetInteractable(!videoPlaying_ && RewardedVideoReady());
}

// Parts are looked up by path and kept as pointers that may be null, which is why the other
// methods test them before use.
NewCarPanel* BuildNewCarPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<NewCarPanel>();
    panel.carNameText = layout_part::Find<rt::Text>(root, "root/Name", kLayout);
    panel.carLVText = layout_part::Find<rt::Text>(root, "root/Level", kLayout);
    panel.rewardText = layout_part::Find<rt::Text>(root, "root/Reward/Text", kLayout);
    panel.car = layout_part::Find<rt::Image>(root, "root/Car", kLayout);
    // The paths count from 1, so i = 0 looks up root/Merge/Left1/Text. Only labels that were found
    // enter the list.
    for (int i = 0; i < kMergedCars; ++i) {
        const std::string path = "root/Merge/Left" + std::to_string(i + 1) + "/Text";
        if (auto* label = layout_part::Find<rt::Text>(root, path, kLayout)) panel.leftList.push_back(label);
    }
    if (auto* label = layout_part::Find<rt::Text>(root, "root/Merge/Right/Text", kLayout)) {
        panel.rightList.push_back(label);
    }
    panel.rewardBtn = layout_part::Find<rt::Button>(root, "root/Claim", kLayout);
    panel.videoRewardBtn = layout_part::Find<rt::Button>(root, "root/Video", kLayout);
    if (panel.rewardBtn) panel.rewardBtn->onClick.Add(panel, [&panel] { panel.OnClickReward(); });
    if (panel.videoRewardBtn) panel.videoRewardBtn->onClick.Add(panel, [&panel] { panel.OnClickVideoReward(); });
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.OnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
