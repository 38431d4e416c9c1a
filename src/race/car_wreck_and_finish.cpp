// A car's end in a race. A wall wrecks it: it stops dead, burns, turns
// black and no longer collides with the field; the player's car goes up with
// a bang and its motor falls silent. The finish makes a car still racing skid
// to a stop instead: a moment's wait by place, it lets go of its pin, a
// half-second spin while it slows, a short settle to a standstill, and it
// stands fixed.
#include "race/car.hpp"

#include <algorithm>

#include "foundation/ease.hpp"
#include "foundation/time_manager.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/random.hpp"
#include "race/race_host.hpp"
#include "race/race_layers.hpp"
#include "race/rope.hpp"
#include "race/wheel_trail.hpp"
#include "services/sound_manager.hpp"

namespace {

// The finish skid.
constexpr float kLeaderWait = 0.2f;
constexpr float kWaitPerPlace = 0.125f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kSpinDegreesPerSecond = 180;
constexpr float kSpinCatchUp = 100;
constexpr float kSettleSeconds = 0.25f;

}  // namespace

// ---- the wreck --------------------------------------------------------------

void Car::KillCar() {
    // Before the race hears of it: a continue offer freezes time again.
    EndTutorial();
    IsDeath = true;
    SetVisible(bodyGo_, false);
    SetVisible(trailGo_, false);
    rt::Rigidbody2D& body = Body();
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    SetPhysicsLayer(race_layers::kDeathCar);
    if (rope) rope->GetObject().SetActive(false);
    body.SetType(rt::BodyType::Kinematic);
    if (leftActiveTrail_) RemoveWheelTrails();
    for (rt::ParticleEmitter* burning : {burningSmokeParticle, burningParticle}) {
        if (burning) burning->Play();
    }
    if (carSR) carSR->SetColor(rt::Color::Black());
    if (!IsPlayer()) return;
    SoundManager::StopRunCarSound();
    SoundManager::PlaySound(AudioTypes::Explosion);
    if (RaceHost* host = RaceHost::Current()) host->OnPlayerWrecked();
}

// A pooled car starts its next race unburnt.
void Car::ClearWreck() {
    for (rt::ParticleEmitter* burning : {burningSmokeParticle, burningParticle}) {
        if (!burning) continue;
        burning->Stop();
        burning->Clear();
    }
    if (carSR) carSR->SetColor(rt::Color::White());
}

// ---- the finish skid --------------------------------------------------------

// The finish ends a lesson too. A wreck is out of the race already: the
// finish leaves it where it lies.
void Car::StopCar() {
    EndTutorial();
    if (!IsDeath) StartRoutine(StopRoutine());
}

rt::Routine Car::StopRoutine() {
    SetVisible(bodyGo_, false);
    SetVisible(trailGo_, false);
    // The leader skids a moment later than the field behind it.
    const float wait = std::max(0.0f, kLeaderWait - kWaitPerPlace * static_cast<float>(CurrentRank + 1));
    if (wait > 0) co_await rt::WaitSeconds{wait};

    SetSmokeRate(kSmokeRate);
    isDrifting_ = false;
    // A car stopped mid-swing lets go, or its rope and joint would hold it through the skid.
    PinChanged();
    lastPinRoad_.Reset();
    if (driver_) driver_->IsFlinging = false;
    isRaceOver_ = true;
    StartWheelTrails();
    const float spin = rt::Random::Shared().Range(0, 2) == 0 ? 1.0f : -1.0f;

    rt::Rigidbody2D& body = Body();
    for (float elapsed = 0; elapsed < kSpinSeconds; elapsed += Quorvane::TimeManager::DeltaTime()) {
        const float frame = Quorvane::TimeManager::DeltaTime();
        body.SetVelocity(body.Velocity() * (1 - rt::Clamp01(frame)));  // lerped towards a standstill
        body.SetAngularVelocity(rt::Lerp(body.AngularVelocity(), spin * kSpinDegreesPerSecond,
                                         rt::Clamp01(frame * kSpinCatchUp)));
        co_await rt::NextFrame{};
    }

    const rt::Vec2 skidVelocity = body.Velocity();
    const float spinVelocity = body.AngularVelocity();
    for (float elapsed = 0; elapsed < kSettleSeconds; elapsed += Quorvane::TimeManager::DeltaTime()) {
        const float share = elapsed / kSettleSeconds;
        body.SetVelocity(skidVelocity * Quorvane::Ease::EaseInOutSine(1, 0, share));
        body.SetAngularVelocity(Quorvane::Ease::EaseInOutSine(spinVelocity, 0, share));
        co_await rt::NextFrame{};
    }

    RemoveWheelTrails();
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    body.SetType(rt::BodyType::Static);
    if (!IsPlayer()) co_return;
    if (RaceHost* host = RaceHost::Current()) host->OnPlayerStopped();
}
