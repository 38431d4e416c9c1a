/*
 * Turns one finger's pointer events into moves on the yard board. OnPointerDown picks a car up and
 * marks the slots it may match, OnBeginDrag and OnDrag carry its picture while the collider
 * sweeps, and TriggerEnter2D records the last area touched. OnEndDrag gathers that into a
 * yard::Drop, lets DecideDrop choose and has the panel carry it out. Every way out passes through
 * LetGo, which clears holding_ so that the next press can pick up a car.
 */
#include "yard/drag_car.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "race/car_image.hpp"
#include "yard/car_port.hpp"
#include "yard/collider_car.hpp"
#include "yard/drop_rules.hpp"
#include "yard/main_panel.hpp"

namespace {

rt::Vec3 Scaled(float scale) { return {scale, scale, 1}; }

// The far edges are outside: on a screen 1080 wide, x 1079 is in and 1080 is out.
bool InsideScreen(rt::Vec2 point, rt::Vec2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

}  // namespace

void DragCar::Init(MainPanel& mainPanel) {
    panel_ = &mainPanel;
    if (car) car->GetObject().SetActive(false);
}

// Also true while nothing is held, so a drag or release that began on an empty slot is ignored by
// the same test.
bool DragCar::IsOtherFinger(const rt::PointerEvent& event) const { return !holding_ || event.fingerId != finger_; }

// Hidden and empty slots are passed over, so a press on them picks up nothing. The first hit in
// list order wins.
CarPort* DragCar::SlotAt(rt::Vec2 screenPoint) const {
    if (!panel_) return nullptr;
    for (CarPort* slot : panel_->carPortList) {
        if (!slot->GetObject().ActiveInHierarchy() || !slot->hasCar) continue;
        if (rt::RectTransform::Of(slot->GetObject()).ContainsScreenPoint(screenPoint)) return slot;
    }
    return nullptr;
}

void DragCar::OnPointerDown(const rt::PointerEvent& event) {
    if (holding_) return;
    CarPort* slot = SlotAt(event.position);
    if (!slot) return;
    holding_ = true;
    finger_ = event.fingerId;
    attachCarPort = slot;
    carId = slot->carId;
    // LetGo leaves this flag as it was, so a sale in the last drag has to be forgotten here.
    isDeleteCar = false;
    if (car) {
        rt::Object& picture = car->GetObject();
        car->SetSprite(LoadCarImage(carId));
        picture.SetActive(true);
        picture.SetPosition(slot->car ? slot->car->GetObject().Position() : slot->GetObject().Position());
        picture.SetLocalScale(rt::Vec3::One());
        rt::Tweens::Of(GetWorld())
            .ScaleTo(picture, Scaled(kLiftedScale), kLiftSeconds,
                     {.name = "Lift", .ease = rt::Ease::EaseOutBack});
        // Keeps the car from jumping to the finger. With the picture at (300, 500) and the press
        // at (290, 480) the offset is (10, 20), so a finger at (400, 600) puts the picture at
        // (410, 620).
        grabOffset_ = picture.Position().xy() - event.position;
    }
    slot->PointerEnter();
    for (CarPort* other : panel_->carPortList) {
        if (other != slot) other->ShowMatch(carId);
    }
}

void DragCar::OnBeginDrag(const rt::PointerEvent& event) {
    if (IsOtherFinger(event)) return;
    isDeleteCar = false;
    if (attachCarPort) attachCarPort->isDrag = true;
    // A drag starts with no target, so one released before it touches any area puts the car back.
    lastEnterCarPort.Reset();
    isDrag = true;
    if (collider) collider->Forget();
    if (panel_) {
        panel_->HideGuide();
        panel_->ShowBigDelete();
    }
}

void DragCar::OnDrag(const rt::PointerEvent& event) {
    if (IsOtherFinger(event) || !isDrag) return;
    PlacePicture(event.position);
    // Swept after the picture has moved, so the areas are tested against its new place.
    if (collider) collider->Sweep();
}

void DragCar::PlacePicture(rt::Vec2 screenPoint) {
    if (car) car->GetObject().SetPosition({screenPoint + grabOffset_, 0});
}

// The last area wins: entering a slot cancels the sale, and entering the sell area forgets the
// slot. Leaving an area is not reported here, so the choice stands until another one is entered.
void DragCar::TriggerEnter2D(rt::Object& area) {
    if (area.CompareTag(CarPort::kAreaTag)) {
        lastEnterCarPort = area.GetComponent<CarPort>();
        isDeleteCar = false;
    } else if (area.CompareTag(kSellAreaTag)) {
        lastEnterCarPort.Reset();
        isDeleteCar = true;
    }
}

// A tap picks up and puts back; a drag's release is the drag end's to decide.
void DragCar::OnPointerUp(const rt::PointerEvent& event) {
    if (IsOtherFinger(event)) return;
    // After a drag only the picture goes here. Calling LetGo too would clear holding_ and isDrag,
    // and OnEndDrag would then ignore the release and lose the drop.
    if (car) car->GetObject().SetActive(false);
    if (!isDrag) LetGo();
}

void DragCar::OnDisable() {
    if (holding_) LetGo();
}

// Calls NoDragBack on the source slot after every drop, even where Drop has just done so, so that
// call must bear repeating.
void DragCar::LetGo() {
    if (car) car->GetObject().SetActive(false);
    if (panel_) panel_->ShowNormalDelete();
    if (CarPort* from = attachCarPort.Get()) {
        from->isDrag = false;
        from->NoDragBack();
    }
    HideAllMatches();
    isDrag = false;
    holding_ = false;
    attachCarPort.Reset();
    lastEnterCarPort.Reset();
}

void DragCar::OnEndDrag(const rt::PointerEvent& event) {
    if (IsOtherFinger(event) || !isDrag) return;
    if (CarPort* from = attachCarPort.Get()) {
        from->isDrag = false;
        Drop(*from, Abandoned(event));
    }
    LetGo();
    if (panel_) panel_->ShowGuide();
}

// Checks for a cancelled touch, then for a point off the screen, then for what lies on top there.
// A graphic outside the panel's own tree means another screen is in front; no graphic at all still
// counts as a drop on the board.
bool DragCar::Abandoned(const rt::PointerEvent& event) const {
    rt::World& world = GetWorld();
    const auto& touches = rt::Input::Of(world).Touches();
    const bool canceled = std::ranges::any_of(touches, [&](const rt::Touch& touch) {
        return touch.fingerId == event.fingerId && touch.phase == rt::TouchPhase::Canceled;
    });
    if (canceled) return true;
    const rt::UiSystem& ui = rt::UiSystem::Of(world);
    if (!InsideScreen(event.position, ui.ScreenSize())) return true;
    const rt::Graphic* under = ui.Raycast(event.position);
    if (!under || !panel_) return false;
    const rt::Object& screen = panel_->GetObject();
    return &under->GetObject() != &screen && !under->GetObject().IsChildOf(&screen);
}

void DragCar::Drop(CarPort& from, bool abandoned) {
    const DataManager* data = DataManager::Instance();
    if (!panel_ || !data) {
        from.NoDragBack();
        return;
    }
    CarPort* to = lastEnterCarPort.Get();
    const yard::Drop drop{.fromSlot = from.pos,
                          .fromCarId = from.carId,
                          .toSlot = to ? std::optional<int>(to->pos) : std::nullopt,
                          .toCarId = to ? to->carId : 0,
                          .overSellArea = isDeleteCar,
                          .abandoned = abandoned,
                          .guideStep = data->record.userData.guideStep,
                          .topCarId = panel_->TopCarId()};
    switch (yard::DecideDrop(drop)) {
        case yard::DropOutcome::Return: from.NoDragBack(); break;
        case yard::DropOutcome::Sell: panel_->DeleteCar(from); break;
        // Merge, Swap and Move may dereference the target, because DecideDrop returns them only
        // when toSlot is set, and it is set only from a non-null slot.
        case yard::DropOutcome::Merge: panel_->CarMerge(from, *to); break;
        case yard::DropOutcome::Swap: panel_->CarSwap(from, *to); break;
        case yard::DropOutcome::Move: panel_->CarMoveTo(from, *to, from.carId); break;
    }
}

void DragCar::HideAllMatches() {
    if (!panel_) return;
    for (CarPort* slot : panel_->carPortList) slot->HideMatch();
}
