// A car's tyre marks: while it swings, and while it skids to a stop after
// the finish, each wheel draws a mark from the pool in its skin's wheel style;
// letting go leaves the marks fading on the road where they were drawn. The
// player's tyres screech while they mark the road, once the yard's tutorial
// has begun (a first race is quiet).
#include "race/car.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/wheel_trail.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr float kScreechFadeInSeconds = 0.2f;
constexpr float kScreechFadeOutSeconds = 0.1f;

bool ScreechesItsTyres(const Car& car) {
    if (!car.IsPlayer()) return false;
    DataManager* data = DataManager::Instance();
    return data && data->userData().guideStep != 0;
}

}  // namespace

WheelTrail* Car::LeftActiveTrail() const { return leftActiveTrail_.Get(); }

WheelTrail* Car::RightActiveTrail() const { return rightActiveTrail_.Get(); }

// The skin's trail decoration gives way to the marks while they are drawn.
void Car::StartWheelTrails() {
    if (leftActiveTrail_) return;
    SetVisible(trailGo_, false);
    if (leftWheelPosition) leftActiveTrail_ = TakeWheelTrail(*leftWheelPosition);
    if (rightWeelPosition) rightActiveTrail_ = TakeWheelTrail(*rightWeelPosition);
    if (leftActiveTrail_ && ScreechesItsTyres(*this)) SoundManager::PlayTireScreech(kScreechFadeInSeconds);
}

WheelTrail* Car::TakeWheelTrail(rt::Object& wheel) {
    Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
    if (!pooler) return nullptr;
    WheelTrail* trail = pooler->GetPooledObject<WheelTrail>(std::to_string(skinWheel_));
    if (!trail) return nullptr;
    rt::Object& object = trail->GetObject();
    object.SetParent(&GetObject());
    object.SetPosition(wheel.Position());
    object.SetRotation(wheel.Rotation());
    if (carSR) trail->ChangeSortingLayer(carSR->SortingLayerName());
    return trail;
}

void Car::FinishWheelTrails() {
    if (!leftActiveTrail_) return;
    RemoveWheelTrails();
    SetSmokeRate(0);
}

// The marks stay on the road where they were drawn.
void Car::RemoveWheelTrails() {
    if (leftActiveTrail_ && IsPlayer()) SoundManager::StopTireScreech(kScreechFadeOutSeconds);
    if (trailGo_ && !isRaceOver_) SetVisible(trailGo_, true);
    for (rt::Ref<WheelTrail>* active : {&leftActiveTrail_, &rightActiveTrail_}) {
        if (WheelTrail* trail = active->Get()) {
            trail->Fadeout();
            trail->GetObject().SetParent(GetObject().Parent());
        }
        active->Reset();
    }
}
