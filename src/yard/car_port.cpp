/*
 * Keeps a slot's picture, shadow and badge in step with carId, and counts the time to its payouts.
 * ShowCar is where hasCar is derived from carId, so it has to run after carId changes: the payout,
 * the fade and the match marker all go by hasCar. PointerEnter sets isIn, and NoDragBack undoes
 * the fade only while isIn is set and no drag is running.
 */
#include "yard/car_port.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "yard/main_panel.hpp"

void CarPort::Init(MainPanel& mainPanel, int parkedCarId) {
    panel_ = &mainPanel;
    carId = parkedCarId;
    ShowCar(false);
}

void CarPort::ShowCar(bool fade) {
    isDrag = false;
    isIn = false;
    hasCar = carId > 0;
    if (car) car->GetObject().SetActive(hasCar);
    if (carShadow) carShadow->GetObject().SetActive(hasCar);
    if (lvGo) lvGo->SetActive(hasCar);
    if (!hasCar) return;
    if (car) {
        car->SetSprite(LoadCarImage(carId));
        car->SetColor({1, 1, 1, fade ? kFadedAlpha : 1});
    }
    if (lv) lv->SetText(std::to_string(carId));
}

void CarPort::GenGoldUpdate(float unscaledSeconds) {
    if (!hasCar) return;
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    curTime += unscaledSeconds;
    if (curTime < data->GetCarByID(carId).time) return;
    // The surplus is dropped: with a time of 5, a count of 4.9 plus a 0.3 second frame pays once
    // and restarts at 0, not at 0.2.
    curTime = 0;
    if (panel_) panel_->ShowGoldItem(*this, data->GetPayoutGold(carId));
}

void CarPort::PointerEnter() {
    if (!hasCar || isIn) return;
    isIn = true;
    if (car) car->SetColor({1, 1, 1, kFadedAlpha});
}

void CarPort::NoDragBack() {
    if (isDrag || !isIn) return;
    ShowCar(false);
}

void CarPort::ShowMatch(int pickedCarId) {
    if (match) match->SetActive(hasCar && carId == pickedCarId);
}

void CarPort::HideMatch() {
    if (match) match->SetActive(false);
}
