// How a car looks: its picture and shadow, the skin's decorations, the
// sorting layer every picture is drawn on, tyre smoke, and the label over it
// before the start (the player's pointer or a computer driver's name).
#include "race/car.hpp"

#include <initializer_list>

#include "data/table_records.hpp"
#include "foundation/time_manager.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/rope.hpp"
#include "race/wheel_trail.hpp"

namespace {

constexpr float kLabelFadeSeconds = 0.5f;

void SetAlpha(rt::Renderer& renderer, float alpha) {
    rt::Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

}  // namespace

// ---- picture and skin -------------------------------------------------------

// Whoever drives it, the car is drawn solid over its faint shadow.
void Car::RestoreOpacity() {
    if (carSR) SetAlpha(*carSR, 1);
    if (shadow) SetAlpha(*shadow, kShadowAlpha);
}

// The skin picks the tyre marks' style and the decorations; the picture is
// the setup's own.
void Car::WearSkin(const data::Car& skin) {
    skinWheel_ = skin.wheel;
    // Only the player's car wears its skin's body decoration.
    bodyGo_ = nullptr;
    for (std::size_t i = 0; i < bodyList.size(); ++i) {
        const bool worn = static_cast<int>(i) + 1 == skin.body && IsPlayer();
        SetVisible(bodyList[i], worn);
        if (worn) bodyGo_ = bodyList[i];
    }
    // The trail decoration shows once the race starts.
    trailGo_ = nullptr;
    for (std::size_t i = 0; i < trailList.size(); ++i) {
        SetVisible(trailList[i], false);
        if (static_cast<int>(i) + 1 == skin.trail) trailGo_ = trailList[i];
    }
    carSprite_ = carDetails_.Image();
    if (carSR) carSR->SetSprite(carSprite_);
    if (shadow) shadow->SetSprite(carSprite_);
}

void Car::SetNormalCar() {
    if (carSR) carSR->SetSprite(carSprite_);
}

void Car::PlaceShadow() {
    if (shadow) shadow->GetObject().SetPosition(GetObject().Position() + kShadowOffset);
}

// A trail decoration shown again starts afresh instead of joining up with
// where it was hidden.
void Car::SetVisible(rt::Object* decoration, bool visible) {
    if (!decoration) return;
    if (visible && !decoration->ActiveSelf()) {
        if (auto* streak = decoration->GetComponent<rt::TrailRenderer>()) streak->Clear();
    }
    decoration->SetActive(visible);
}

// ---- road level and smoke ---------------------------------------------------

void Car::ChangeSortingLayerOfCar(std::string_view sortingLayer) {
    SetPhysicsLayer(sortingLayer);
    for (rt::Renderer* picture : std::initializer_list<rt::Renderer*>{carSR, shadow, smokeParticle,
                                                                      burningSmokeParticle, burningParticle}) {
        if (picture) picture->SetSortingLayerName(sortingLayer);
    }
    for (std::vector<rt::Object*>* decorations : {&bodyList, &trailList}) {
        for (rt::Object* decoration : *decorations) {
            if (auto* picture = decoration->GetComponent<rt::Renderer>()) picture->SetSortingLayerName(sortingLayer);
        }
    }
    if (rope) rope->ChangeSortingLayer(sortingLayer);
    for (WheelTrail* trail : {LeftActiveTrail(), RightActiveTrail()}) {
        if (trail) trail->ChangeSortingLayer(sortingLayer);
    }
}

void Car::SetSmokeRate(float perSecond) {
    if (smokeParticle) smokeParticle->SetRateOverTime(perSecond);
}

// ---- the label over the car -------------------------------------------------

void Car::SetNameAndPointer() {
    rt::Object* label = nullptr;
    if (IsPlayer()) {
        if (playerPointer) label = &playerPointer->GetObject();
    } else if (driverNameText) {
        driverNameText->SetText(DriverName);
        label = &driverNameText->GetObject();
    }
    if (!label) return;
    label->SetActive(true);
    // Labels read upright whichever way the car stands on the grid.
    label->SetRotation(0);
    if (!IsPlayer()) FitNameToWidth();
}

void Car::FitNameToWidth() {
    driverNameText->SetCharacterSize(kNameCharacterSize);
    const float width = driverNameText->WorldBounds().Size().x;
    if (width > kNameMaxWidth) driverNameText->SetCharacterSize(kNameCharacterSize * kNameMaxWidth / width);
}

void Car::PlaceLabel(LabelPlace place) {
    const rt::Vec3 at = place == LabelPlace::Raised ? kLabelRaised : place == LabelPlace::Under ? kLabelUnder : kLabelOver;
    for (rt::Renderer* label : std::initializer_list<rt::Renderer*>{playerPointer, driverNameText}) {
        if (label) label->GetObject().SetLocalPosition(at);
    }
}

void Car::HideNameAndPointer() {
    if (playerPointer) playerPointer->GetObject().SetActive(false);
    if (driverNameText) driverNameText->GetObject().SetActive(false);
}

void Car::FadeOutNameAndPointer() {
    SetVisible(trailGo_, true);
    rt::Renderer* label = IsPlayer() ? static_cast<rt::Renderer*>(playerPointer) : driverNameText;
    if (label && label->GetObject().ActiveSelf()) StartRoutine(FadeOutRoutine(*label));
}

rt::Routine Car::FadeOutRoutine(rt::Renderer& label) {
    for (float elapsed = 0; elapsed < kLabelFadeSeconds; elapsed += Quorvane::TimeManager::DeltaTime()) {
        SetAlpha(label, 1 - elapsed / kLabelFadeSeconds);
        co_await rt::NextFrame{};
    }
    label.GetObject().SetActive(false);
    SetAlpha(label, 1);
}
