#pragma once
// One row of the car shop: the car's level, picture and name, and what the
// row offers for it (car_shop_offer.hpp): a gold price, a diamond price, the
// free car for a video, or a lock. A purchase parks the car on a free slot of
// the yard and is saved at once; a refused one changes nothing and says why.
// A row's prices are worked out when it is made and after its own purchases.

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
}  // namespace rt

class MainPanel;

class CarShopItem : public Quorvane::BaseBehaviour {
public:
    // Parts of the row's tree.
    rt::Text* lvText = nullptr;
    rt::Text* nameText = nullptr;
    rt::Image* car = nullptr;
    rt::Object* carBG = nullptr;
    rt::Text* goldText = nullptr;
    rt::Text* diamondText = nullptr;
    rt::Button* goldBtn = nullptr;
    rt::Button* diamondBtn = nullptr;
    rt::Button* freeBtn = nullptr;
    rt::Object* lockBtn = nullptr;
    /// The yard the cars are parked in.
    rt::Ref<MainPanel> mainPanel;

    int carId = 0;
    Quorvane::BigAmount goldCost;
    int diamondCost = 0;

    void Init(int id, bool hasFreeBuyCar);
    /// The row's prices as they stand now.
    void Refresh();
    void OnClickGoldBuy();
    void OnClickDiamondBuy();
    /// The free car, for a rewarded video.
    void OnClickVideo();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow();

private:
    void ShowButtons(bool gold, bool free, bool diamond, bool lock);
    void ShowCar(bool reached);
    /// Parks the row's car on a free slot; false when the yard has none (nothing changed).
    bool ParkCar(bool resetFree);
    void SaveNow();

    bool videoPlaying_ = false;
};
