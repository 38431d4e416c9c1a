/*
 * Turns a row's offer into visible buttons and carries out the three ways to get its car. Init
 * chooses the buttons and fills in prices, picture and name. A paid click checks for an empty
 * slot, then the price, parks the car, and only then takes the payment, counts the purchase,
 * refreshes the prices and saves. The video way is split over callbacks, with videoPlaying_ set
 * from the click until one of them arrives. Without a yard a click does nothing beyond its sound.
 */
#include "yard/car_shop_item.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/language_keys.hpp"
#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"
#include "yard/car_shop_offer.hpp"
#include "yard/main_panel.hpp"

namespace {

// These helpers skip a null part, so a row that lacks one still fills in the rest.
void SetShown(rt::Button* button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

void SetShown(rt::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(rt::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// The data manager must exist by now: it is used here and in Refresh without a check.
void CarShopItem::Init(int id, bool hasFreeBuyCar) {
    carId = id;
    const DataManager& data = *DataManager::Instance();
    const yard::CarShopOffer offer = yard::CarShopOfferOf(carId, data.record.userData.carLv, hasFreeBuyCar);
    using yard::CarShopButton;
    // The lock also covers a car that has an offer but is not reached: at carLv 0, car 1 is in the
    // gold range, so its gold button and the lock both show.
    ShowButtons(offer.button == CarShopButton::Gold, offer.button == CarShopButton::Free,
                offer.button == CarShopButton::Diamond, offer.button == CarShopButton::Lock || !offer.reached);
    SetLabel(lvText, std::to_string(carId));
    Refresh();
    ShowCar(offer.reached);
    SetLabel(nameText, data.GetLanByKey(data.GetCarByID(carId).name));
}

void CarShopItem::ShowButtons(bool gold, bool free, bool diamond, bool lock) {
    SetShown(goldBtn, gold);
    SetShown(freeBtn, free);
    SetShown(diamondBtn, diamond);
    SetShown(lockBtn, lock);
}

// A car not reached yet shows as a black shape without its backdrop.
void CarShopItem::ShowCar(bool reached) {
    SetShown(carBG, reached);
    if (!car) return;
    car->SetSprite(LoadCarImage(carId));
    car->SetColor(reached ? rt::Color::White() : rt::Color::Black());
}

// The costs are kept in fields as well as shown, and the click handlers charge those fields, so
// the player pays the price on the button.
void CarShopItem::Refresh() {
    DataManager& data = *DataManager::Instance();
    goldCost = data.GetBuyCarGold(carId);
    diamondCost = data.GetBuyCarDiamond(carId);
    SetLabel(goldText, Quorvane::FormatDecimal(goldCost));
    SetLabel(diamondText, std::to_string(diamondCost));
}

void CarShopItem::OnClickGoldBuy() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    MainPanel* yard = mainPanel.Get();
    if (!yard) return;
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    if (!yard->HasEmptySlot()) {
        yard->ShowRefusal(lan::kNoMorePort);
    } else if (goldCost <= record.gold) {
        // Parking comes before payment, so a car that finds no place costs nothing.
        if (!ParkCar(false)) return;
        // The cost is taken before Refresh, which overwrites goldCost with the price of the next
        // purchase.
        record.gold -= goldCost;
        ++data.record.CarBuyInfoOf(carId).goldCount;
        Refresh();
        SaveNow();
    } else if (!yard->OfferGoldForVideo(goldCost)) {
        // Reached only when the yard made no offer of gold for a video, so the refusal does not
        // come on top of that offer.
        yard->ShowRefusal(lan::kNoMoreGold);
    }
}

void CarShopItem::OnClickDiamondBuy() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    MainPanel* yard = mainPanel.Get();
    if (!yard) return;
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    if (!yard->HasEmptySlot()) {
        yard->ShowTips(lan::kNoMorePort);
    } else if (record.diamond < diamondCost) {
        yard->ShowTips(lan::kNoMoreDiamond);
    } else if (ParkCar(false)) {
        // Refresh rewrites diamondCost before the report below is sent, so the amount really paid
        // is kept apart.
        const int paid = diamondCost;
        record.diamond -= paid;
        ++data.record.CarBuyInfoOf(carId).diamondCount;
        Refresh();
        SaveNow();
        data::Report(data.onResourceEvent, {.flow = rt::ResourceFlow::Sink,
                                            .currency = std::string(analytics_events::kDiamond),
                                            .amount = static_cast<float>(paid),
                                            .itemType = std::string(analytics_events::kItemBuyCar),
                                            .itemId = std::string(analytics_events::kItemBuyCar)});
        Analytics::SendDesignEvent(analytics_events::kCarShopDiamond);
    }
}

void CarShopItem::OnClickVideo() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    MainPanel* yard = mainPanel.Get();
    if (!yard || videoPlaying_) return;
    if (!yard->HasEmptySlot()) {
        yard->ShowTips(lan::kNoMorePort);
        return;
    }
    // Set before the video is asked for, so a callback that came during the call would clear the
    // flag for good instead of having it set again afterwards.
    videoPlaying_ = true;
    Analytics::SendDesignEvent(analytics_events::kCarShopAdClick);
    ShowRewardedVideoTo(*this, &CarShopItem::OnVideoWatched, &CarShopItem::OnVideoFailedToShow);
}

// One video at a time per row, and a row rebuilt since hears nothing: the free car comes once.
void CarShopItem::OnVideoWatched(bool complete) {
    // Cleared ahead of the early returns, so a video broken off or a yard without room leaves the
    // row ready for another try.
    videoPlaying_ = false;
    MainPanel* yard = mainPanel.Get();
    if (!complete || !yard) return;
    if (!ParkCar(true)) return;
    // The gold button can be shown without working out the offer again, because the free car lies
    // inside the gold range: at carLv 10 that range ends at car 6 and the free car is 4.
    ShowButtons(true, false, false, false);
    Analytics::SendDesignEvent(analytics_events::kCarShopAdEnd);
    Refresh();
    SaveNow();
}

void CarShopItem::OnVideoFailedToShow() { videoPlaying_ = false; }

bool CarShopItem::ParkCar(bool resetFree) {
    MainPanel* yard = mainPanel.Get();
    // A missing yard counts as a failed parking, so the callers stop before they charge or save.
    return yard && yard->AddCarToTable(carId, resetFree);
}

void CarShopItem::SaveNow() { DataManager::Instance()->SaveNow(); }
