#pragma once
// The car yard, the game's home between races: twelve parking slots with the
// player's cars, the balances of gold, diamonds and gas with the gas timer,
// the yard's income per second, the quick-buy button with the car it offers,
// the car chosen for racing with arrows to change it, and the start button
// that spends gas and starts the current level. It makes every change of the
// board (buying, moving, swapping, merging, selling; DragCar decides which),
// pays the parked cars' income as floating gold labels and runs the yard's
// tutorial.
//
// The board's truth is the record's carPortDic; the slots mirror it. Every
// change the player makes is saved and written to disk before the next
// frame, so killing the app right after loses nothing.
//
// The panel starts hidden and shows once the tables are in, unless the
// player has not won the first level yet: then the first race starts at
// once. It hides while a race runs; the race's way home shows it again.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/template.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
}  // namespace rt

class CarPort;
class CarShopPanel;
class DragCar;
class GasExchangePanel;
class MainTutorial;
class NewCarPanel;
class NoMoreGoldPanel;
class OfflinePanel;
class RandPanel;
class SpeedX2Panel;
class SettingPanel;
class ShopPanel;
class SignPanel;
class TopTips;

class MainPanel : public Quorvane::BaseBehaviour {
public:
    /// Where the tutorial's bought car goes, beside the new player's first car.
    static constexpr int kTutorialBuySlot = 2;
    static constexpr float kGoldItemRise = 40;
    static constexpr float kGoldItemDrift = 20;
    static constexpr float kGoldItemSeconds = 2;
    static constexpr float kDeleteIconBigScale = 1.4f;
    static constexpr float kRemoveAdTipDelay = 1;

    // Parts of the yard's own tree, set as it is built.
    rt::Text* goldText = nullptr;
    rt::Text* diamondText = nullptr;
    rt::Text* gasText = nullptr;
    rt::Text* goldRateText = nullptr;
    rt::Text* gasTimeText = nullptr;
    /// The sell area's icon, enlarged while a car is dragged.
    rt::Object* delteIcon = nullptr;
    rt::Button* fastBuyCarBtn = nullptr;
    rt::Image* fastCar = nullptr;
    rt::Text* curCostGoldText = nullptr;
    rt::Image* curSelectCar = nullptr;
    rt::Text* curSelectCarName = nullptr;
    rt::Button* leftArrowBtn = nullptr;
    rt::Button* rightArrowBtn = nullptr;
    rt::Button* startBtn = nullptr;
    rt::Button* settingBtn = nullptr;
    /// The settings screen the settings button opens; none: the button shows nothing.
    rt::Ref<SettingPanel> settingPanel;
    rt::Button* shopBtn = nullptr;
    /// The diamond shop the shop button opens; none: the button shows nothing.
    rt::Ref<ShopPanel> shopPanel;
    rt::Text* startLevelText = nullptr;
    rt::Object* buffGo = nullptr;
    rt::Text* buffText = nullptr;
    /// The twelve slots in position order.
    std::vector<CarPort*> carPortList;
    DragCar* dragCar = nullptr;
    MainTutorial* tutorial = nullptr;
    /// Where the floating gold labels and merge effects go.
    rt::Object* effectLayer = nullptr;
    /// The floating gold label ("gold" is its text) and the merge effect
    /// ("Left" and "Right" are the two cars coming together).
    rt::Template goldItem, mergeItem;
    /// The toasts, on a canvas of their own.
    rt::Ref<TopTips> topTips;

    // The car shop, the new-car screen and the gold-for-video offer; none: the
    // button or the event shows nothing.
    rt::Button* carShopBtn = nullptr;
    rt::Ref<CarShopPanel> carShopPanel;
    rt::Ref<NewCarPanel> newCarPanel;
    rt::Ref<NoMoreGoldPanel> noMoreGoldPanel;
    /// The car shop offers a car for a rewarded video.
    bool hasFreeBuyCar = false;
    /// Real seconds counted toward that offer, from the scene's start or the last free car.
    float curFreeBuyCarTime = 0;

    // Idle income: the booster's button, badge and time left, the gas
    // balance's "+", and the screens they open (none: the button shows nothing).
    rt::Button* speedX2Btn = nullptr;
    rt::Object* speedGo = nullptr;
    rt::Text* speedTimeText = nullptr;
    rt::Button* gasAddBtn = nullptr;
    rt::Ref<OfflinePanel> offlinePanel;
    rt::Ref<SpeedX2Panel> speedX2Panel;
    rt::Ref<GasExchangePanel> gasExchangePanel;

    // The lucky wheel's button with its marker, shown while spins remain, the
    // sign-in's button, and the screens they open (none: the button shows nothing).
    rt::Button* randBtn = nullptr;
    rt::Object* randMarker = nullptr;
    rt::Button* signBtn = nullptr;
    rt::Ref<RandPanel> randPanel;
    rt::Ref<SignPanel> signPanel;
    // Missions and the daily calendar: their buttons, the badge counting the
    // missions to claim, and the marker of a day ready to claim.
    rt::Button* missionsBtn = nullptr;
    rt::Object* missionsBadge = nullptr;
    rt::Text* missionsBadgeText = nullptr;
    rt::Button* dailyRewardsBtn = nullptr;
    rt::Object* dailyRewardsMarker = nullptr;

    /// The car quick buy offers; 0 or less: none chosen yet.
    int randCarId = 0;
    Quorvane::BigAmount goldCost;
    std::vector<rt::Ref<rt::Object>> goldItemList, mergeItemList;

    /// Builds the board from the record once the tables are in.
    void OnDataLoadFish();
    void CarMoveTo(CarPort& from, CarPort& to, int carId);
    void CarSwap(CarPort& from, CarPort& to);
    /// `to` gets the next car at once; the two cars come together on screen.
    void CarMerge(CarPort& from, CarPort& to);
    /// Sells the slot's car for half its base price.
    void DeleteCar(CarPort& carPort);
    /// Pays one income payout of a slot, with its floating label while the yard shows.
    void ShowGoldItem(CarPort& carPort, const Quorvane::BigAmount& gold);
    /// Runs every frame (also during races): the slots' payout timers.
    void GenGoldUpdate();
    /// Re-reads every slot from the record's board.
    void RefreshCarPort();
    /// The racing car, its name, and the start button when the car may race.
    void ShowCarPlatform();
    /// The tutorial step due, if any.
    void ShowGuide();
    void HideGuide();
    /// After a race: the level the start button starts.
    void BackMainUI();
    void ShowBigDelete();
    void ShowNormalDelete();
    /// The last car of the car table, which merges no further.
    int TopCarId() const;
    /// "Start Level 3", in the player's language.
    std::string StartLevelText() const;

    /// Parks a bought car on a random free slot; false when there is none.
    /// `resetFree`: the car was the free one, whose timer starts again.
    bool AddCarToTable(int carId, bool resetFree);
    bool HasEmptySlot() const { return !EmptySlots().empty(); }
    /// The free car's time has come (whether or not a video is ready).
    bool FreeCarDue() const;
    /// Opens the gold-for-video offer for a purchase of `price` the player
    /// cannot afford, when the day's allowance lasts and a video is ready.
    bool OfferGoldForVideo(const Quorvane::BigAmount& price);
    /// The quick buy's price again, as the car shop may have bought its car.
    void RefrshCloseCarShop();
    void BtnOnClickCarShop();
    void ShowTips(std::string_view languageKey);
    /// A refused action: the error sound and the toast.
    void ShowRefusal(std::string_view languageKey);

    void BtnOnClickFastBuy();
    void BtnOnClickStart();
    void BtnOnClickCarLeft();
    void BtnOnClickCarRight();
    void BtnOnClickSetting();
    void BtnOnClickShop();
    void BtnOnClickSpeedX2();
    void BtnOnClickGasAdd();
    void BtnOnClickRand();
    void BtnOnClickSign();
    void BtnOnClickMissions();
    void BtnOnClickDailyRewards();

    /// The board mirrors the loaded record; the yard opens once it is on screen.
    bool IsPrepared() const { return prepared_; }

    void Awake() override;
    void OnEnable() override;
    void OnPurchasePaid(const std::string& productId, int diamonds);
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    /// Offers the gold the yard earned while the game was closed, when an absence is due.
    void DealOfflineTime();
    /// The booster's badge with its time left, hidden while it is off.
    void RefreshSpeedX2Badge();
    /// The wheel's marker while spins remain, the day's new spins included.
    void RefreshWheelMarker();
    /// The missions' badge and the calendar's marker.
    void RefreshRewardBadges();

    /// The new-car screen for a reward the record still owes, if any.
    void ShowOwedNewCar();
    void AdvanceFreeCarTimer(float seconds);
    void ShowFloatingGold(rt::Vec3 at, const Quorvane::BigAmount& gold);
    void PrepareQuickBuyOffer();
    void RefreshLabels();
    void RefreshGasTimer();
    void RefreshBuffBadge();
    std::vector<int> EmptySlots() const;
    void PutCar(CarPort& slot, int carId);
    /// Moves the tutorial from `step` to the next one, once.
    void AdvanceGuide(int step);
    void ClearEffects();
    rt::Routine MergeEffect(rt::Ref<CarPort> to, int mergedCarId);
    /// The yard is shown and takes touches, or hidden and lets them through.
    void SetShown(bool shown);
    void Open();

    bool prepared_ = false;  // the board mirrors the loaded record
    bool opened_ = false;    // shown once (or the first race started)
};
