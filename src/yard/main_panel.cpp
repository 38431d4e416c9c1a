/*
 * Runs the yard screen: a board of car slots that mirrors the saved record, with the labels,
 * badges and buttons around it. Awake subscribes to the data manager, OnDataLoadFish fills the
 * board from the loaded record, and Open makes the first showing once the object is active; later
 * activations only refresh. Changes to the board go through PutCar, which writes record and slot
 * together and leaves saving to its callers. Update keeps the labels and badges current, while the
 * data manager's income event pays the slots and advances the free-car timer.
 */
#include "yard/main_panel.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "data/lucky_wheel.hpp"
#include "data/offline_earnings.hpp"
#include "data/record_clock.hpp"
#include "foundation/helper.hpp"
#include "foundation/number_format.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "progression/missions_manager.hpp"
#include "race/car_image.hpp"
#include "race/game_manager.hpp"
#include "race/race_analytics.hpp"
#include "race/racing_manager.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/setting_panel.hpp"
#include "screens/shop_panel.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/products.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"
#include "services/store.hpp"
#include "yard/car_port.hpp"
#include "yard/car_shop_panel.hpp"
#include "yard/drag_car.hpp"
#include "yard/gas_exchange_panel.hpp"
#include "yard/gold_for_video.hpp"
#include "yard/daily_rewards_popup.hpp"
#include "yard/main_tutorial.hpp"
#include "yard/missions_popup.hpp"
#include "yard/new_car_panel.hpp"
#include "yard/no_more_gold_panel.hpp"
#include "yard/offline_panel.hpp"
#include "yard/quick_buy_offer.hpp"
#include "yard/rand_panel.hpp"
#include "yard/sign_panel.hpp"
#include "yard/speed_x2_panel.hpp"
#include "yard/top_tips.hpp"

namespace {

// The tutorial's steps, and what each reports as it is done.
constexpr int kBuyStep = 0;
constexpr int kMergeStep = 1;
constexpr int kStartStep = 2;
// guideStep counts up from 0 to 3, and at 3 no step is left to show or report.
constexpr int kTutorialDone = 3;
// The tutorial runs on the yard's first showing, after the first level was won.
constexpr int kTutorialLevel = 2;

constexpr float kGoldItemStartScale = 0.7f;
constexpr float kGoldItemEndScale = 1.2f;
constexpr float kGoldItemGrowSeconds = 0.33f;
// The merge effect's timeline: the halves meet for 0.4 s, the merged car pops up for 0.3 s and the
// effect object lingers another 0.5 s, so it is destroyed about 1.2 s after it began.
constexpr float kMergeMeetSeconds = 0.4f;
constexpr float kMergeRevealSeconds = 0.3f;
constexpr float kMergeLingerSeconds = 0.5f;
constexpr float kMergeSpread = 70;
constexpr float kMergeRevealScale = 1.3f;
// The start button breathes while there is gas for a race.
constexpr float kStartPulse = 0.04f;
constexpr float kStartPulsePerSecond = 1.2f;

// Any step other than buying or merging reports the start event; AdvanceGuide turns away steps
// from kTutorialDone on before it gets here.
std::string_view GuideEvent(int step) {
    switch (step) {
        case kBuyStep: return analytics_events::kTutorialBuyCar;
        case kMergeStep: return analytics_events::kTutorialMerge;
        default: return analytics_events::kTutorialTapToStart;
    }
}

// Fills in the first {0} only, and returns a text without the marker unchanged. With the value 7,
// "Level {0}" becomes "Level 7".
std::string WithValue(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

rt::Vec3 Scaled(float scale) { return {scale, scale, 1}; }

/// One of the positions, drawn at random; there is at least one.
int AnyOf(const std::vector<int>& positions) {
    return positions[static_cast<std::size_t>(rt::Random::Shared().Range(0, static_cast<int>(positions.size())))];
}

// A label the layout lacks is null here and is skipped, so callers need no check of their own.
void SetLabel(rt::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetShownObject(rt::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- start-up ---------------------------------------------------------------

void MainPanel::Awake() {
    if (DataManager* data = DataManager::Instance()) {
        data->EventDataLoadFish.Add(*this, [this] { OnDataLoadFish(); });
        data->OnIncomeUpdate.Add(*this, [this] { GenGoldUpdate(); });
    }
    if (Store* store = Store::Instance()) {
        store->OnPurchaseCompleted.Add(*this, [this](const std::string& productId, int diamonds) {
            OnPurchasePaid(productId, diamonds);
        });
    }
    // Hidden through the canvas group and not by deactivation: the object stays active, and
    // OnDataLoadFish can go straight on to Open when the data arrives.
    SetShown(false);
}

void MainPanel::OnDataLoadFish() {
    DataManager& data = *DataManager::Instance();
    // Texts laid out as language keys read in the player's language.
    std::vector<rt::Text*> labels;
    GetObject().GetComponentsInChildren(labels, true);
    for (rt::Text* label : labels) {
        if (IsLanguageKey(label->GetText())) label->SetText(data.GetLanByKey(label->GetText()));
    }
    // The index becomes the slot's key into carPortDic, so it has to be set before RefreshCarPort
    // looks up the cars.
    for (std::size_t i = 0; i < carPortList.size(); ++i) carPortList[i]->pos = static_cast<int>(i);
    RefreshCarPort();
    if (dragCar) dragCar->Init(*this);
    if (tutorial) tutorial->Init(*this);
    RefreshLabels();
    ShowCarPlatform();
    DealOfflineTime();
    BackMainUI();
    // Set once the board, labels and tutorial are ready; until then OnEnable does nothing. If the
    // yard is inactive at this point, the next OnEnable calls Open instead.
    prepared_ = true;
    if (GetObject().ActiveInHierarchy()) Open();
}

// The first showing, once the board is ready and the yard is on screen (the
// splash in front of it has gone).
void MainPanel::Open() {
    // Set before anything else, because the start below may deactivate the yard at once; its next
    // activation then takes the refresh path in OnEnable and does not open a second time.
    opened_ = true;
    // A new player races the first level before meeting the yard.
    if (DataManager::Instance()->userData().curLvId == 1) {
        BtnOnClickStart();
        if (GetObject().ActiveSelf()) SetShown(true);  // the race could not start
        return;
    }
    SetShown(true);
    ShowGuide();
    ShowOwedNewCar();
}

// Runs on each activation. Before the board is prepared it leaves the work to OnDataLoadFish, the
// first activation after that opens the yard, and later ones, such as the return from a race,
// bring board, platform, offline gold and tutorial up to date.
void MainPanel::OnEnable() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init() || !prepared_) return;
    if (!opened_) {
        Open();
        return;
    }
    RefreshCarPort();
    ShowCarPlatform();
    DealOfflineTime();
    BackMainUI();
    ShowGuide();
    ShowOwedNewCar();
}

// Alpha alone would leave an invisible yard that still takes taps, so interaction and raycast
// blocking are switched with it. A layout without a canvas group gets one on the first call.
void MainPanel::SetShown(bool shown) {
    rt::CanvasGroup* group = GetObject().GetComponent<rt::CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<rt::CanvasGroup>();
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

// ---- every frame --------------------------------------------------------------

void MainPanel::Update() {
    DataManager* data = DataManager::Instance();
    // The refresh methods below use the data manager without a check of their own and rely on this
    // one.
    if (!data || !data->init()) return;
    PrepareQuickBuyOffer();
    data->Save(false);
    RefreshLabels();
    RefreshGasTimer();
    RefreshBuffBadge();
    RefreshSpeedX2Badge();
    RefreshWheelMarker();
    RefreshRewardBadges();
    if (startBtn) {
        const DataManager::UserData& record = data->userData();
        // The same comparison decides in BtnOnClickStart whether a race may begin, so the button
        // breathes exactly while a tap would not be refused for lack of gas.
        const bool gasForARace = record.gas >= data->baseConfig().useGas;
        const auto now = static_cast<float>(GetWorld().Time().UnscaledTime());
        const float pulse = gasForARace ? kStartPulse * std::sin(now * kStartPulsePerSecond * 6.2831853f) : 0;
        startBtn->GetObject().SetLocalScale(Scaled(1 + pulse));
    }
}

void MainPanel::RefreshLabels() {
    const DataManager& data = *DataManager::Instance();
    const DataManager::UserData& record = data.record.userData;
    SetLabel(goldText, Quorvane::Format6(record.gold));
    SetLabel(diamondText, std::to_string(record.diamond));
    SetLabel(gasText, std::to_string(record.gas) + "/" + std::to_string(data.baseConfig().gasMax));
    SetLabel(goldRateText, Quorvane::FormatDecimal(data.GetHangUpRate()) + "/s");
}

void MainPanel::RefreshGasTimer() {
    if (!gasTimeText) return;
    const DataManager& data = *DataManager::Instance();
    const DataManager::UserData& record = data.record.userData;
    const DataManager::Base& base = data.baseConfig();
    const bool refilling = record.gas < base.gasMax;
    gasTimeText->GetObject().SetActive(refilling);
    if (!refilling) return;
    // The time for all the missing gas, less what has already been counted toward the next unit.
    // With gasTime 300, three units missing and gasAddTime at 100, the wait is 300 × 3 − 100 = 800
    // seconds.
    const float untilFull = static_cast<float>(base.gasTime) * static_cast<float>(base.gasMax - record.gas) -
                            record.gasAddTime;
    gasTimeText->SetText(Quorvane::FormatTime6(static_cast<int>(untilFull)));
}

void MainPanel::RefreshBuffBadge() {
    if (!buffGo) return;
    const DataManager& data = *DataManager::Instance();
    const int level = data.record.userData.curLvId;
    // The buff belongs to the level before the current one, so level 1 has none and level 0 is not
    // looked up. It is a percentage with 100 as the neutral value: 150 shows "x150%", 100 hides
    // the badge.
    const int buff = level > 1 ? data.GetLevelByID(level - 1).buff : 0;
    buffGo->SetActive(buff > 100);
    if (buff > 100) SetLabel(buffText, "x" + std::to_string(buff) + "%");
}

// Called by the data manager's income event and not by Update, so it does not depend on the yard
// being active. Unscaled time keeps a changed time scale from speeding up or slowing down the
// income.
void MainPanel::GenGoldUpdate() {
    const float seconds = GetWorld().Time().UnscaledDeltaTime();
    for (CarPort* slot : carPortList) slot->GenGoldUpdate(seconds);
    AdvanceFreeCarTimer(seconds);
}

// ---- the board ------------------------------------------------------------------

void MainPanel::RefreshCarPort() {
    const DataManager& data = *DataManager::Instance();
    for (CarPort* slot : carPortList) {
        // A position missing from carPortDic is a slot the player does not have, and it is hidden.
        // A position that is present with car 0 is a usable, empty slot and stays visible.
        const int* carId = data.record.carPortDic.Find(slot->pos);
        slot->GetObject().SetActive(carId != nullptr);
        slot->Init(*this, carId ? *carId : 0);
    }
}

// The positions come from the saved record, so those outside carPortList are dropped here; callers
// index the list with the result directly.
std::vector<int> MainPanel::EmptySlots() const {
    std::vector<int> empty;
    for (const auto& [position, carId] : DataManager::Instance()->record.carPortDic) {
        if (carId == 0 && position >= 0 && position < static_cast<int>(carPortList.size())) empty.push_back(position);
    }
    return empty;
}

// Writes the record, the slot's own id and its picture in one go so that they cannot drift apart;
// car 0 empties the slot. Nothing is saved here, which lets a move or swap finish both slots
// before its single save.
void MainPanel::PutCar(CarPort& slot, int carId) {
    DataManager::Instance()->record.carPortDic[slot.pos] = carId;
    slot.carId = carId;
    slot.ShowCar(false);
}

void MainPanel::CarMoveTo(CarPort& from, CarPort& to, int carId) {
    PutCar(to, carId);
    PutCar(from, 0);
    DataManager::Instance()->SaveNow();
}

void MainPanel::CarSwap(CarPort& from, CarPort& to) {
    // Kept aside because the next call overwrites from.carId; without the copy both slots would
    // end up with the car of `to`.
    const int fromCar = from.carId;
    PutCar(from, to.carId);
    PutCar(to, fromCar);
    DataManager::Instance()->SaveNow();
}

// Takes the last row as the top car, which holds as long as the table is ordered by rising id. An
// empty table gives 1.
int MainPanel::TopCarId() const {
    const DataManager& data = *DataManager::Instance();
    return data.tables.cars.empty() ? 1 : data.tables.cars.back().id;
}

// The record is complete before the cars meet on screen: a save or a start
// during the effect already holds the merged car and the best car reached.
void MainPanel::CarMerge(CarPort& from, CarPort& to) {
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    // The caller has to pass two slots that hold the same car, below the top one, since the result
    // is simply the next id: two cars 4 leave `from` empty and put 5 into `to`.
    const int mergedCarId = to.carId;
    const int nextCarId = mergedCarId + 1;
    PutCar(from, 0);
    PutCar(to, nextCarId);
    // carLv is the highest id reached so far. At carLv 5, merging two cars 5 gives 6, which raises
    // carLv, selects the car for racing and marks its new-car screen as owed; merging two cars 2
    // touches none of these.
    const bool newBest = nextCarId > record.carLv;
    if (newBest) {
        record.carLv = nextCarId;
        record.newCarRewardCarId = nextCarId;
        record.curSelectCar = nextCarId;
        ShowCarPlatform();
    }
    // Does nothing unless the tutorial is waiting for a merge, so ordinary merges pass through
    // here too.
    AdvanceGuide(kMergeStep);
    data.SaveNow();
    if (newBest) data.SaveDataToServer();
    if (mergeItem && effectLayer) {
        // The effect opens the owed new-car screen itself once the merged car is revealed; without
        // the effect's parts the screen opens at once.
        StartRoutine(MergeEffect(&to, mergedCarId));
    } else {
        ShowOwedNewCar();
    }
}

// Only plays the pictures, as the record is already final. The slot and the effect are held by
// rt::Ref because either may be destroyed during a wait, for example when a race start calls
// ClearEffects, so they are tested again after waiting.
rt::Routine MainPanel::MergeEffect(rt::Ref<CarPort> to, int mergedCarId) {
    rt::World& world = GetWorld();
    rt::Object& effect = world.Instantiate(mergeItem, effectLayer);
    mergeItemList.emplace_back(&effect);
    effect.SetPosition(to->car ? to->car->GetObject().Position() : to->GetObject().Position());
    effect.SetLocalScale(rt::Vec3::One());
    const int nextCarId = to->carId;
    // PutCar has already drawn the merged car in the slot; it stays transparent while the two
    // halves, which show the old car, slide together.
    if (to->car) to->car->SetColor(rt::Color::Clear());
    for (const auto& [name, side] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        rt::Object* half = effect.Find(name);
        if (!half) continue;
        if (auto* image = half->GetComponent<rt::Image>()) image->SetSprite(LoadCarImage(mergedCarId));
        half->SetLocalPosition({side * kMergeSpread, 0, 0});
        rt::Tweens::Of(world).MoveToLocal(*half, {}, kMergeMeetSeconds, {.ease = rt::Ease::EaseInQuad});
    }
    const rt::Ref<rt::Object> effectRef(&effect);
    co_await rt::WaitSeconds{kMergeMeetSeconds};
    SoundManager::PlaySound(AudioTypes::AT_Merge);
    for (const char* name : {"Left", "Right"}) {
        if (rt::Object* half = effectRef ? effectRef->Find(name) : nullptr) half->SetActive(false);
    }
    // The slot may have been emptied or changed meanwhile; only the merged car is revealed.
    if (to && to->carId == nextCarId && to->car) {
        // A car whose slot has isIn set gets its faded alpha back and not full opacity, so the
        // reveal does not undo that state.
        to->car->SetColor({1, 1, 1, to->isIn ? CarPort::kFadedAlpha : 1});
        rt::Object& shown = to->car->GetObject();
        shown.SetLocalScale(Scaled(kMergeRevealScale));
        rt::Tweens::Of(world).ScaleTo(shown, rt::Vec3::One(), kMergeRevealSeconds,
                                      {.ease = rt::Ease::EaseOutBack});
    }
    co_await rt::WaitSeconds{kMergeRevealSeconds};
    ShowOwedNewCar();
    co_await rt::WaitSeconds{kMergeLingerSeconds};
    if (effectRef) world.Destroy(*effectRef);
}

void MainPanel::DeleteCar(CarPort& carPort) {
    DataManager& data = *DataManager::Instance();
    SoundManager::PlaySound(AudioTypes::AT_Delete);
    // Read before PutCar, which sets carId to 0. The player gets half the base price, so a car
    // with a base price of 1000 brings 500.
    const Quorvane::BigAmount value = data.GetBaseBuyCarGold(carPort.carId) / 2;
    PutCar(carPort, 0);
    data.userData().gold += value;
    data.SaveNow();
    if (delteIcon) ShowFloatingGold(delteIcon->Position(), value);
}

// The gold is credited whether or not the yard is on screen; an inactive yard only leaves out the
// floating text.
void MainPanel::ShowGoldItem(CarPort& carPort, const Quorvane::BigAmount& gold) {
    DataManager& data = *DataManager::Instance();
    data.userData().gold += gold;
    data.Save(false);
    if (GetObject().ActiveInHierarchy()) ShowFloatingGold(carPort.GetObject().Position(), gold);
}

void MainPanel::ShowFloatingGold(rt::Vec3 at, const Quorvane::BigAmount& gold) {
    if (!goldItem || !effectLayer) return;
    // Items that finished their flight leave empty references behind. Dropping them here keeps the
    // list from growing with each payout.
    std::erase_if(goldItemList, [](const rt::Ref<rt::Object>& item) { return !item; });
    rt::World& world = GetWorld();
    rt::Object& item = world.Instantiate(goldItem, effectLayer);
    goldItemList.emplace_back(&item);
    item.SetPosition(at);
    // The world position is set first, so that the local position read back is already relative to
    // effectLayer; rise and drift are then offsets in that layer's space.
    const rt::Vec3 start = item.LocalPosition() + rt::Vec3{0, kGoldItemRise, 0};
    item.SetLocalPosition(start);
    item.SetLocalScale(Scaled(kGoldItemStartScale));
    if (rt::Object* label = item.Find("gold")) {
        if (auto* text = label->GetComponent<rt::Text>()) text->SetText("+" + Quorvane::FormatDecimal(gold));
    }
    rt::Tweens& tweens = rt::Tweens::Of(world);
    tweens.ScaleTo(item, Scaled(kGoldItemEndScale), kGoldItemGrowSeconds);
    // The completion tests its reference because ClearEffects may have destroyed the item in
    // mid-flight.
    tweens.MoveToLocal(item, start + rt::Vec3{0, kGoldItemDrift, 0}, kGoldItemSeconds,
                       {.ease = rt::Ease::EaseOutQuad, .onComplete = [itemRef = item.GetRef()] {
                            if (itemRef) itemRef->GetWorld().Destroy(*itemRef);
                        }});
}

// Ends the running gold and merge effects at once. Their own later clean-up tests its references,
// finds them empty and does nothing more.
void MainPanel::ClearEffects() {
    for (auto* list : {&goldItemList, &mergeItemList}) {
        for (const rt::Ref<rt::Object>& item : *list) {
            if (item) GetWorld().Destroy(*item);
        }
        list->clear();
    }
}

void MainPanel::ShowBigDelete() {
    if (delteIcon) delteIcon->SetLocalScale(Scaled(kDeleteIconBigScale));
}

void MainPanel::ShowNormalDelete() {
    if (delteIcon) delteIcon->SetLocalScale(rt::Vec3::One());
}

// ---- quick buy --------------------------------------------------------------------

void MainPanel::PrepareQuickBuyOffer() {
    // A randCarId above 0 is the offer on display and is kept until it is bought. Update calls
    // this each frame, so without the return car and price would change constantly; after a
    // purchase the id is 0 and the next call draws a new offer.
    if (randCarId > 0) return;
    DataManager& data = *DataManager::Instance();
    randCarId = yard::QuickBuyCarId(data.userData().carLv, rt::Random::Shared());
    goldCost = data.GetBuyCarGold(randCarId);
    if (fastCar) fastCar->SetSprite(LoadCarImage(randCarId));
    SetLabel(curCostGoldText, Quorvane::FormatDecimal(goldCost));
}

void MainPanel::BtnOnClickFastBuy() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // A second tap can come before Update has replaced a bought offer; without this call it would
    // find car 0 at price 0.
    PrepareQuickBuyOffer();
    DataManager::UserData& record = data->userData();
    if (record.gold < goldCost) {
        // The video offer goes first, and the plain refusal appears only when no offer could be
        // opened.
        if (!OfferGoldForVideo(goldCost)) ShowRefusal(lan::kNoMoreGold);
    } else if (const std::vector<int> empty = EmptySlots(); empty.empty()) {
        ShowRefusal(lan::kNoMorePort);
    } else {
        // The tutorial's purchase goes to a fixed slot while that one is free; otherwise the car
        // lands in a random empty slot.
        const bool tutorialSlotFree = std::ranges::find(empty, kTutorialBuySlot) != empty.end();
        const int position = record.guideStep == kBuyStep && tutorialSlotFree ? kTutorialBuySlot : AnyOf(empty);
        PutCar(*carPortList[static_cast<std::size_t>(position)], randCarId);
        record.gold -= goldCost;
        ++data->record.CarBuyInfoOf(randCarId).goldCount;
        randCarId = 0;
        goldCost = 0;
        data->SaveNow();
    }
    if (record.guideStep == kBuyStep) {
        // Hiding has to come first: ShowGuide returns at once while a step is on screen, and the
        // merge step would not appear.
        HideGuide();
        AdvanceGuide(kBuyStep);
        ShowGuide();
    }
}

void MainPanel::ShowTips(std::string_view languageKey) {
    const DataManager* data = DataManager::Instance();
    if (topTips && data) topTips->ShowTips(data->GetLanByKey(languageKey));
}

void MainPanel::ShowRefusal(std::string_view languageKey) {
    SoundManager::PlaySound(AudioTypes::Error);
    ShowTips(languageKey);
}

// ---- the car shop, new cars and gold for a video -------------------------------

void MainPanel::BtnOnClickCarShop() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (CarShopPanel* shop = carShopPanel.Get()) shop->Show(hasFreeBuyCar);
}

// Puts the car into a random empty slot, or returns false and changes nothing when the board is
// full. Saving is left to the caller. For a free car pass resetFree, which clears the timer along
// with the flag; with the flag alone cleared, the next tick could raise it again.
bool MainPanel::AddCarToTable(int carId, bool resetFree) {
    const std::vector<int> empty = EmptySlots();
    if (empty.empty()) return false;
    PutCar(*carPortList[static_cast<std::size_t>(AnyOf(empty))], carId);
    if (resetFree) {
        hasFreeBuyCar = false;
        curFreeBuyCarTime = 0;
    }
    return true;
}

// Strictly greater, so with freeBuyCarTime at 60 the car is not yet due at exactly 60 seconds.
bool MainPanel::FreeCarDue() const {
    const DataManager* data = DataManager::Instance();
    return data && curFreeBuyCarTime > static_cast<float>(data->baseConfig().freeBuyCarTime);
}

// Real time, also during races; the offer holds only while a video could show it.
void MainPanel::AdvanceFreeCarTimer(float seconds) {
    curFreeBuyCarTime += seconds;
    // Worked out anew on each tick: the offer disappears when no video is ready and returns with
    // the next one, while the time already waited is kept.
    hasFreeBuyCar = FreeCarDue() && RewardedVideoReady();
}

// Returns whether the offer was opened. On false nothing has been shown, and the caller has to
// give its own refusal, as BtnOnClickFastBuy does.
bool MainPanel::OfferGoldForVideo(const Quorvane::BigAmount& price) {
    DataManager* data = DataManager::Instance();
    NoMoreGoldPanel* offer = noMoreGoldPanel.Get();
    if (!data || !offer) return false;
    const std::optional<Quorvane::BigAmount> gold =
        yard::GoldForVideoOffer(data->userData(), data->baseConfig(), price, RewardedVideoReady());
    if (!gold) return false;
    offer->Show(*gold);
    return true;
}

// Reads the price again for the car already on offer, as it may have changed while the shop was
// open; the car itself stays. With no offer drawn there is nothing to correct, since
// PrepareQuickBuyOffer reads the price itself.
void MainPanel::RefrshCloseCarShop() {
    if (randCarId <= 0) return;
    goldCost = DataManager::Instance()->GetBuyCarGold(randCarId);
    SetLabel(curCostGoldText, Quorvane::FormatDecimal(goldCost));
}

void MainPanel::ShowOwedNewCar() {
    const DataManager* data = DataManager::Instance();
    NewCarPanel* screen = newCarPanel.Get();
    if (!data || !screen || !GetObject().ActiveInHierarchy()) return;
    const int owed = data->record.userData.newCarRewardCarId;
    // The debt is not cleared here, so the screen comes back on later calls for as long as the
    // record holds the id. A screen already showing that same car is not started again, but a
    // different owed car replaces it.
    if (owed > 0 && !(screen->GetObject().ActiveSelf() && screen->carId == owed)) screen->Show(owed);
}

// ---- the racing car and the start --------------------------------------------------

void MainPanel::ShowCarPlatform() {
    const DataManager& data = *DataManager::Instance();
    const DataManager::UserData& record = data.record.userData;
    const int carId = record.curSelectCar;
    // A selected car above carLv has not been reached yet: it is drawn in black and cannot be
    // started.
    const bool unlocked = carId <= record.carLv;
    if (curSelectCar) {
        curSelectCar->SetSprite(LoadCarImage(carId));
        curSelectCar->SetColor(unlocked ? rt::Color::White() : rt::Color::Black());
    }
    // The start button also stays hidden until the tutorial's start step is done, so whoever ends
    // that step has to call this method again.
    SetShownObject(startBtn ? &startBtn->GetObject() : nullptr, unlocked && record.guideStep > kStartStep);
    SetLabel(curSelectCarName, "Lv" + std::to_string(carId) + " " + data.GetLanByKey(data.GetCarByID(carId).name));
    const bool choice = record.carLv > 1;
    SetShownObject(leftArrowBtn ? &leftArrowBtn->GetObject() : nullptr, choice);
    SetShownObject(rightArrowBtn ? &rightArrowBtn->GetObject() : nullptr, choice);
}

void MainPanel::BtnOnClickSetting() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (SettingPanel* settings = settingPanel.Get()) settings->Show();
}

void MainPanel::BtnOnClickShop() {
    if (ShopPanel* shop = shopPanel.Get()) shop->Show();
}

// What a purchase paid, as a toast; the first-pay pack also thanks the player.
void MainPanel::OnPurchasePaid(const std::string& productId, int diamonds) {
    if (GetCoinPanel* notice = GetCoinPanel::Instance()) notice->Show(diamonds, GetCoinPanel::kDiamond);
    // The first-pay pack also ends the ads; the player reads that once the diamonds have shown.
    if (TopTips* tips = topTips.Get(); tips && productId == Products::FIRST_PAY.ID) {
        tips->ShowTipsLater(LanText(lan::kFirstPayThanks), kRemoveAdTipDelay);
    }
}

void MainPanel::BtnOnClickCarLeft() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    // Wraps around within 1 to carLv: with carLv 5, car 3 goes to 2 and car 1 goes to 5.
    record.curSelectCar = record.curSelectCar > 1 ? record.curSelectCar - 1 : record.carLv;
    ShowCarPlatform();
    data.Save(false);
}

void MainPanel::BtnOnClickCarRight() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    // The same circle the other way: with carLv 5, car 3 goes to 4 and car 5 goes to 1.
    record.curSelectCar = record.curSelectCar < record.carLv ? record.curSelectCar + 1 : 1;
    ShowCarPlatform();
    data.Save(false);
}

void MainPanel::BtnOnClickStart() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    DataManager::UserData& record = data->userData();
    const int useGas = data->baseConfig().useGas;
    CarUserDataManager* profile = CarUserDataManager::Instance();
    RacingManager* race = RacingManager::Instance();
    GameManager* game = GameManager::Instance();
    if (record.gas < useGas) {
        if (GasExchangePanel* exchange = gasExchangePanel.Get()) exchange->Show();
        ShowTips(lan::kNoMoreGas);
    } else if (!profile || !race || !game) {
        rt::Log::Error("The yard's start button: the scene has no race");
    } else {
        // Charged only after gas, profile, race and game have all been checked, so a refused start
        // costs nothing.
        record.gas -= useGas;
        data::Report(data->onResourceEvent, {.flow = rt::ResourceFlow::Sink,
                                             .currency = std::string(analytics_events::kGas),
                                             .amount = static_cast<float>(useGas),
                                             .itemType = std::string(analytics_events::kItemLevel),
                                             .itemId = std::string(analytics_events::kItemLevel)});
        data->Save(false);
        profile->SetSelectedLevelId(record.curLvId);
        profile->SetSelectedCarId(record.curSelectCar);
        race->RefreshRace();
        game->StartGame();
        race_analytics::SendRaceStarted(*profile);
        SoundManager::PauseMusic();
        SetShown(false);
        ClearEffects();
        // Stops Update until the yard is activated again. Open also relies on this: if the object
        // is still active after the start, no race began.
        GetObject().SetActive(false);
    }
    if (record.guideStep == kStartStep) {
        // The step has to advance first, because ShowCarPlatform reads guideStep to decide whether
        // the start button appears.
        AdvanceGuide(kStartStep);
        HideGuide();
        ShowCarPlatform();
    }
}

// ---- the tutorial -------------------------------------------------------------------

void MainPanel::AdvanceGuide(int step) {
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    // Moves on only from exactly the step named, so callers may report a step without checking the
    // tutorial's state. A merge at step 0 or 3 changes nothing, and no step is skipped or reported
    // twice.
    if (record.guideStep != step || step >= kTutorialDone) return;
    record.guideStep = step + 1;
    Analytics::SendDesignEvent(GuideEvent(step));
    data.SaveNow();
    data.SaveDataToServer();
}

// Picks the step from the saved guideStep, so a tutorial that was broken off resumes where it
// stopped while the player is still on kTutorialLevel.
void MainPanel::ShowGuide() {
    const DataManager* data = DataManager::Instance();
    if (!tutorial || !data || !data->init() || !GetObject().ActiveInHierarchy()) return;
    const DataManager::UserData& record = data->record.userData;
    if (record.guideStep > kStartStep || tutorial->IsShown() || record.curLvId != kTutorialLevel) return;
    switch (record.guideStep) {
        case kBuyStep: tutorial->ShowGuideStep1(); break;
        case kMergeStep: tutorial->ShowGuideStep2(); break;
        default: tutorial->ShowGuideStep3(); break;
    }
}

void MainPanel::HideGuide() {
    if (tutorial) tutorial->Hide();
}

void MainPanel::BackMainUI() { SetLabel(startLevelText, StartLevelText()); }

std::string MainPanel::StartLevelText() const {
    const DataManager& data = *DataManager::Instance();
    return WithValue(data.GetLanByKey(lan::kStartLevel), std::to_string(data.record.userData.curLvId));
}

// ---- idle income ----------------------------------------------------------------------

// A yard without the offer's screen (built alone) offers nothing.
void MainPanel::DealOfflineTime() {
    OfflinePanel* offer = offlinePanel.Get();
    // Leaves before TakeOfflineEarnings, so that no absence is taken without a screen to offer its
    // gold.
    if (!offer) return;
    // An offer still on screen is left alone; otherwise a stored one is brought back before the
    // latest absence is counted.
    if (!offer->IsOffering()) offer->ShowStoredOffer();
    DataManager& data = *DataManager::Instance();
    const std::optional<Quorvane::BigAmount> gold =
        data::TakeOfflineEarnings(data.record, data.baseConfig(), data.GetHangUpRate(), data::CurrentSecond());
    if (!gold) return;
    offer->Show(*gold);
    data.SaveNow();  // the absence paid and the offer kept, on disk together
}

// During a race the yard is hidden; its return home checks instead.
void MainPanel::OnApplicationPause(bool paused) {
    const DataManager* data = DataManager::Instance();
    // Only the return from a pause counts. Before prepared_ is set the check can be skipped,
    // because OnDataLoadFish makes the same one.
    if (!paused && data && data->init() && prepared_ && GetObject().ActiveInHierarchy()) DealOfflineTime();
}

void MainPanel::RefreshSpeedX2Badge() {
    if (!speedGo) return;
    // The end is a point in time on the same clock as CurrentSecond, with 0 for no booster. An end
    // of 1000 at second 940 shows 60 seconds left; from second 1000 on the badge is hidden.
    const int end = DataManager::Instance()->record.userData.speedX2EndTime;
    const int remaining = end - data::CurrentSecond();
    speedGo->SetActive(end > 0 && remaining > 0);
    if (end > 0 && remaining > 0) SetLabel(speedTimeText, Quorvane::FormatTime(remaining));
}

void MainPanel::BtnOnClickSpeedX2() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (SpeedX2Panel* booster = speedX2Panel.Get()) booster->Show();
}

void MainPanel::BtnOnClickGasAdd() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (GasExchangePanel* exchange = gasExchangePanel.Get()) exchange->Show();
}

// ---- the lucky wheel and the sign-in ----------------------------------------------------

// The day's spins come with the day, also while the yard stays open past midnight.
void MainPanel::RefreshWheelMarker() {
    if (!randMarker) return;
    DataManager& data = *DataManager::Instance();
    // Has to run before randCount is read, or the marker would go by yesterday's spins when the
    // day changes.
    data::ResetSpinsOnNewDay(data.userData(), data.baseConfig(), data::CurrentDay());
    randMarker->SetActive(data.record.userData.randCount > 0);
}

void MainPanel::BtnOnClickRand() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (RandPanel* wheel = randPanel.Get()) wheel->Show();
}

void MainPanel::BtnOnClickSign() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (SignPanel* sign = signPanel.Get()) sign->Show();
}

// ---- missions and the daily calendar --------------------------------------------

void MainPanel::BtnOnClickMissions() {
    auto* popups = Quorvane::Popup::PopupManager::Instance();
    // Both managers are checked before the popup is made, so none is created that could not be
    // shown.
    if (!popups || !MissionsManager::Instance()) return;
    MissionsPopup* popup = MakeMissionsPopup(GetWorld());
    if (!popup) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    popups->Show(*popup);
    popup->Init(Quorvane::Popup::PopupManager::kShowSeconds);
}

void MainPanel::BtnOnClickDailyRewards() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    ShowDailyRewards(GetWorld(), this);
}

// Each badge needs its manager and its layout object. If either is missing, that badge is left as
// it stands and the other is still refreshed.
void MainPanel::RefreshRewardBadges() {
    if (MissionsManager* missions = MissionsManager::Instance(); missions && missionsBadge) {
        const int unclaimed = missions->GetUnclaimedMissionCount();
        missionsBadge->SetActive(unclaimed > 0);
        SetLabel(missionsBadgeText, std::to_string(unclaimed));
    }
    if (DailyRewardsManager* calendar = DailyRewardsManager::Instance(); calendar && dailyRewardsMarker) {
        dailyRewardsMarker->SetActive(calendar->IsNextDayReady());
    }
}
