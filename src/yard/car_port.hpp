#pragma once
// One parking slot of the yard: shows the car parked in it with its level
// badge, counts toward the car's next income payout, fades while its car is
// picked up and marks itself when it holds a car equal to the one picked up
// (its "Match" marker, laid out hidden).
// Its rect is the slot's area the dragged picture can touch.
//
// The payout timer belongs to the slot, not to the car: a car moved, swapped
// or merged into the slot pays when the slot's count comes round.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Image;
class Object;
class Text;
}  // namespace rt

class MainPanel;

class CarPort : public Quorvane::BaseBehaviour {
public:
    static constexpr float kFadedAlpha = 0.5f;
    /// The tag of a slot's area.
    static constexpr const char* kAreaTag = "Orlimbo";

    // Parts of the slot's own tree, set as it is built.
    rt::Image* car = nullptr;
    rt::Image* carShadow = nullptr;
    rt::Text* lv = nullptr;
    rt::Object* lvGo = nullptr;
    rt::Object* match = nullptr;

    /// Position 0-11 on the board.
    int pos = 0;
    bool hasCar = false;
    /// Its car is being dragged.
    bool isDrag = false;
    /// Its car is shown faded, picked up.
    bool isIn = false;
    /// 0 when empty.
    int carId = 0;
    /// Seconds counted toward the next payout.
    float curTime = 0;

    void Init(MainPanel& mainPanel, int parkedCarId);
    /// Shows carId (nothing when 0), faded or not.
    void ShowCar(bool fade);
    /// Counts the frame's real time; pays the car's income through the panel when due.
    void GenGoldUpdate(float unscaledSeconds);
    /// The car was picked up: fade it.
    void PointerEnter();
    /// The car was put back: show it again.
    void NoDragBack();
    void ShowMatch(int pickedCarId);
    void HideMatch();

private:
    rt::Ref<MainPanel> panel_;
};
