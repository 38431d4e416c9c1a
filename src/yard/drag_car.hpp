#pragma once
// The yard board's one touch handler: a press on a slot with a car picks the
// car up as a floating picture, a drag carries the picture, and the release
// decides from the last area the picture touched (see ColliderCar and
// DecideDrop): merge with an equal car, swap with another, move to an empty
// slot, sell on the sell area, or go back. The board changes themselves are
// the panel's.
//
// One finger at a time: while a car is picked up, every other finger is
// ignored. A drag released off the screen or over another screen in front
// of the yard, or cancelled (the window lost focus), puts the car back, and
// so does the yard going away under it (another finger pressed start).

#include "foundation/base_behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Image;
class Object;
}  // namespace rt

class CarPort;
class ColliderCar;
class MainPanel;

class DragCar : public Quorvane::BaseBehaviour {
public:
    /// The picture grows a little as it is lifted off the slot.
    static constexpr float kLiftedScale = 1.3f;
    static constexpr float kLiftSeconds = 0.1f;
    static constexpr const char* kSellAreaTag = "DeleteCar";

    // Parts of the board's own tree, set as it is built.
    /// The floating picture of the picked-up car.
    rt::Image* car = nullptr;
    ColliderCar* collider = nullptr;

    /// The slot whose car was picked up, and that car.
    rt::Ref<CarPort> attachCarPort;
    int carId = 0;
    /// The picture last touched the sell area.
    bool isDeleteCar = false;
    /// The slot the picture last touched during this drag.
    rt::Ref<CarPort> lastEnterCarPort;
    bool isDrag = false;

    void Init(MainPanel& mainPanel);

    void OnPointerDown(const rt::PointerEvent& event) override;
    void OnBeginDrag(const rt::PointerEvent& event) override;
    void OnDrag(const rt::PointerEvent& event) override;
    void OnEndDrag(const rt::PointerEvent& event) override;
    void OnPointerUp(const rt::PointerEvent& event) override;
    /// The picture entered a slot's area or the sell area.
    void TriggerEnter2D(rt::Object& area);
    /// The yard hides with a car held: the car goes back, as on a cancel.
    void OnDisable() override;

private:
    bool IsOtherFinger(const rt::PointerEvent& event) const;
    CarPort* SlotAt(rt::Vec2 screenPoint) const;
    void PlacePicture(rt::Vec2 screenPoint);
    /// Released where the board can't take the car: off screen, cancelled, or under another screen.
    bool Abandoned(const rt::PointerEvent& event) const;
    void Drop(CarPort& from, bool abandoned);
    /// Back to idle: nothing held, the picture hidden, every slot at rest.
    void LetGo();
    void HideAllMatches();

    rt::Ref<MainPanel> panel_;
    /// The finger holding the car, while one does.
    int finger_ = 0;
    bool holding_ = false;
    /// The picture's offset from the finger, kept through the drag.
    rt::Vec2 grabOffset_;
};
