#include "race/car.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/angles.hpp"
#include "foundation/ease.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/object_pooler.hpp"
#include "foundation/time_manager.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/system/log.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/system/random.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/world_text.hpp"
#include "race/game_settings.hpp"
#include "race/pin.hpp"
#include "race/point_collider.hpp"
#include "race/race_host.hpp"
#include "race/race_profiler.hpp"
#include "race/race_layers.hpp"
#include "race/rope.hpp"
#include "race/wheel_trail.hpp"
#include "road/road_object.hpp"
#include "road/road_tags.hpp"

namespace {

constexpr float kTopSpeedBonus = 0.2f;

// The swing: full speed on a short rope, half as fast again on a long one.
constexpr float kShortRope = 1.5f;
constexpr float kRopeRangeForBoost = 3;
constexpr float kLongRopeBoost = 0.5f;
constexpr float kNoseInsideDegrees = 30;

constexpr float kPlayerReleasePush = 0.25f;
constexpr float kComputerReleasePush = 0.6f;
constexpr float kPushbackLimitDegrees = 45;
constexpr float kPushback = 0.015f;

constexpr float kGuideRadius = 0.5f;

constexpr float kRearBumpFactor = 0.5f;
constexpr float kFrontBumpFactor = 1.1f;

// The finish skid.
constexpr float kLeaderWait = 0.2f;
constexpr float kWaitPerPlace = 0.125f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kSpinDegreesPerSecond = 180;
constexpr float kSpinCatchUp = 100;
constexpr float kSettleSeconds = 0.25f;

constexpr float kLabelFadeSeconds = 0.5f;

// Each clamp of the handling reads max(min, min(max, value)), so a table whose
// bounds cross still gives its minimum.
float ClampHandling(float value, float min, float max) { return std::max(min, std::min(max, value)); }

// The shorter way round from one rotation to another, as a spherical
// interpolation of rotations about z turns.
float TurnedTowards(float from, float to, float factor) {
    float difference = Quorvane::NormalizedDegrees(to - from);
    if (difference > 180) difference -= 360;
    return from + difference * factor;
}

rt::Vec2 ExitDirection(RoadObject& road) { return road.GetEndPoint().Up().xy(); }

void SetAlpha(rt::Renderer& renderer, float alpha) {
    rt::Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

}  // namespace

// ---- pool hooks -------------------------------------------------------------

void Car::Init() {
    isRaceOver_ = false;
    IsDeath = false;
    if (rope) rope->GetObject().SetActive(true);
    racingStats_ = {0, 0, static_cast<float>(GetWorld().Time().TimeSinceStart() * 1000)};
    // A copy back from an earlier race still moves, and may turn, as it last did.
    rt::Rigidbody2D& body = Body();
    body.SetType(rt::BodyType::Dynamic);
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    body.SetFreezeRotation(true);
    SetPhysicsLayer(race_layers::kCar);
    HideNameAndPointer();
    difficultyMultiplier_ =
        1 + kTopSpeedBonus * GameSettings::Current().RankFactor(CarUserDataManager::PlayerRank());
}

void Car::CleanUp() {
    SetVisible(bodyGo_, false);
    SetVisible(trailGo_, false);
    CurrentRank = 0;
    SetNormalCar();
    PinChanged();
    RemoveWheelTrails();
    driftCorrectionDirection_ = {};
    for (rt::ParticleEmitter* burning : {burningSmokeParticle, burningParticle}) {
        if (!burning) continue;
        burning->Stop();
        burning->Clear();
    }
    SetSmokeRate(0);
    if (carSR) carSR->SetColor(rt::Color::White());
    isDrifting_ = false;
    lastPinRoad_.Reset();
    driver_.reset();
    if (Pin* pin = activePin_.Get()) pin->DetachFromJoint(RaceIndex);
    activePin_.Reset();
    GetObject().SetPosition({0, 0, 0});
    GetObject().SetRotation(0);
    // Back on the lower level, pictures included, so the next race starts there.
    ChangeSortingLayerOfCar(race_layers::kCar);
    PlaceShadow();
}

// ---- set-up -----------------------------------------------------------------

void Car::SetDriver(std::unique_ptr<BaseControlInput> driver) {
    driver_ = std::move(driver);
    if (carSR) SetAlpha(*carSR, 1);
    if (shadow) SetAlpha(*shadow, kShadowAlpha);
    if (rope) rope->SetIsPlayer(IsPlayer());
}

void Car::ChangeSelectedCar(const CarSetup& carDetails) {
    DataManager* data = DataManager::Instance();
    if (!data) {
        rt::Log::Error("Car: no DataManager for the car setup");
        return;
    }
    const DataManager::Car& carInfo = data->GetCarByID(carDetails.Id);
    const DataManager::Level& level = data->GetLevelByID(data->userData().curLvId);
    const DataManager::Base& base = data->baseConfig();
    defaultVelocity = ClampHandling(carInfo.velocity * level.fVelocity, base.minVelocity, base.maxVelocity);
    turnValue = ClampHandling(carInfo.turnValue * level.fTurnValue, base.minTurnValue, base.maxTurnValue);
    angleTurnValue =
        ClampHandling(carInfo.angleTurnValue * level.fAngleTurnValue, base.minAngleTurnValue, base.maxAngleTurnValue);
    angleTurnBackValue = ClampHandling(carInfo.angleTurnBackValue * level.fAngleTurnBackValue,
                                       base.minAngleTurnBackValue, base.maxAngleTurnBackValue);
    Body().SetMass(carInfo.mass);

    const DataManager::Car& skinInfo = data->GetCarByID(carDetails.skinId);
    skinWheel_ = skinInfo.wheel;
    // Only the player's car wears its skin's body decoration.
    bodyGo_ = nullptr;
    for (std::size_t i = 0; i < bodyList.size(); ++i) {
        const bool worn = static_cast<int>(i) + 1 == skinInfo.body && IsPlayer();
        SetVisible(bodyList[i], worn);
        if (worn) bodyGo_ = bodyList[i];
    }
    // The trail decoration shows once the race starts.
    trailGo_ = nullptr;
    for (std::size_t i = 0; i < trailList.size(); ++i) {
        SetVisible(trailList[i], false);
        if (static_cast<int>(i) + 1 == skinInfo.trail) trailGo_ = trailList[i];
    }

    carDetails_ = carDetails;
    carSprite_ = carDetails_.Image();
    if (carSR) carSR->SetSprite(carSprite_);
    if (shadow) shadow->SetSprite(carSprite_);
}

RoadObject* Car::CurrentRoad() const { return currentRoad_.Get(); }

RoadObject* Car::LastEnteredRoad() const { return lastEnteredRoad_.Get(); }

void Car::SetLastEnteredRoad(RoadObject* road) { lastEnteredRoad_ = road; }

RoadObject* Car::LastPinRoad() const { return lastPinRoad_.Get(); }

void Car::SetLastPinRoad(RoadObject* road) { lastPinRoad_ = road; }

rt::Rigidbody2D& Car::Body() const { return *Cached(body_); }

WheelTrail* Car::LeftActiveTrail() const { return leftActiveTrail_.Get(); }

WheelTrail* Car::RightActiveTrail() const { return rightActiveTrail_.Get(); }

Pin* Car::TargetPin() const {
    const RoadObject* road = LastPinRoad();
    return road ? road->Pin : nullptr;
}

void Car::SetNormalCar() {
    if (carSR) carSR->SetSprite(carSprite_);
}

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

void Car::SetPhysicsLayer(std::string_view layerName) {
    const int layer = rt::Physics2D::Of(GetWorld()).Layers().IndexOf(layerName);
    if (layer < 0) {
        rt::Log::Error("Car: no physics layer \"" + std::string(layerName) + "\" (InstallRaceLayers not called?)");
        return;
    }
    GetObject().SetLayer(layer);
}

// ---- the physics step ---------------------------------------------------------

bool Car::IsRunning() const {
    const RaceHost* host = RaceHost::Current();
    return host && host->IsStarted() && !isRaceOver_ && !IsDeath;
}

void Car::FixedUpdate() {
    if (!IsRunning()) return;
    const RaceProfileScope profile(RacePart::Cars);
    const float speed = defaultVelocity * difficultyMultiplier_;
    const float steer = rt::Clamp01(Quorvane::TimeManager::DeltaTime() * turnValue);
    rt::Vec2 target = GetObject().Up().xy() * speed;
    if (isRotationStarted_) {
        activePin_ = TargetPin();
        if (const Pin* pin = activePin_.Get()) target = SwingVelocity(*pin, speed);
    }
    rt::Rigidbody2D& body = Body();
    const rt::Vec2 velocity = body.Velocity();
    body.SetVelocity(velocity + (target - velocity) * steer);
}

// Along the circle round the pin: clockwise round a plain turn's pin (on the
// right), the other way round a mirrored one's, faster on a longer rope.
rt::Vec2 Car::SwingVelocity(const Pin& pin, float speed) const {
    const rt::Vec2 position = GetObject().Position().xy();
    const rt::Vec2 pinPosition = pin.GetObject().Position().xy();
    const float toPin = Quorvane::AngleBetweenVector2(position, pinPosition);
    const float theta = (LastPinRoad()->IsMirrored() ? toPin + 180 : toPin) * rt::kDegToRad;
    const rt::Vec2 tangent{-std::sin(theta), std::cos(theta)};
    const float ropeLength = rt::Distance(position, pinPosition);
    const float boost = 1 + kLongRopeBoost * rt::Clamp01((ropeLength - kShortRope) / kRopeRangeForBoost);
    return tangent * speed * boost;
}

// ---- the frame --------------------------------------------------------------

void Car::Update() {
    if (!IsRunning()) return;
    const RaceProfileScope profile(RacePart::Cars);
    if (driver_) {
        const RaceProfileScope driving(RacePart::Drivers);
        driver_->Drive(*this);
    }
    PlaceShadow();
    if (IsHolding()) {
        if (!Hold()) return;
    } else {
        Release();
    }
    CorrectDrift();
}

bool Car::IsHolding() const { return driver_ && driver_->IsFlinging; }

bool Car::Hold() {
    rt::Rigidbody2D& body = Body();
    body.SetFreezeRotation(false);
    body.SetAngularVelocity(0);
    Pin* pin = TargetPin();
    activePin_ = pin;
    if (!pin) return false;

    const RoadObject& road = *LastPinRoad();
    const float toPin =
        Quorvane::AngleBetweenVector2(GetObject().Position().xy(), pin->GetObject().Position().xy());
    if (IsInsideHookWindow(road, toPin)) {
        SetSmokeRate(kSmokeRate);
        StartWheelTrails();
        isRotationStarted_ = true;
        const float nose = road.IsMirrored() ? toPin + 180 + kNoseInsideDegrees : toPin - kNoseInsideDegrees;
        TurnBodyTowards(nose, rt::Clamp01(Quorvane::TimeManager::DeltaTime() * angleTurnValue));
        pin->AttachToJoint(RaceIndex, body);
        isDrifting_ = false;
    }
    if (rope) rope->CalculateForPin(*pin, !hasActiveRopeConnection_);
    hasActiveRopeConnection_ = true;
    return true;
}

// The car has drawn level with the pin: the pin no longer lies ahead of it
// along the segment's heading c.
bool Car::IsInsideHookWindow(const RoadObject& road, float toPin) const {
    const float c = Quorvane::NormalizedDegrees(road.GetObject().Rotation());
    if (!road.IsMirrored()) {
        const float heading = c > 180 ? c - 360 : c;
        return heading - 180 <= toPin && toPin <= heading;
    }
    if (c > 180) toPin = std::abs(toPin);
    return c - 180 < toPin && toPin < c;
}

void Car::TurnBodyTowards(float degrees, float factor) {
    rt::Object& object = GetObject();
    object.SetRotation(TurnedTowards(object.Rotation(), degrees, factor));
}

void Car::Release() {
    if (hasActiveRopeConnection_) {
        CheckForPerfect();
        HandlePushback();
        if (Pin* pin = TargetPin()) pin->DetachFromJoint(RaceIndex);
        if (rope) rope->Hide();
        if (RaceHost* host = RaceHost::Current()) host->UpdateActivePin(*this);
        Body().SetAngularVelocity(0);
    }
    FinishWheelTrails();
    hasActiveRopeConnection_ = false;
    isRotationStarted_ = false;
}

void Car::CorrectDrift() {
    rt::Rigidbody2D& body = Body();
    if (isDrifting_) {
        const float off = Quorvane::ExtensionMethods::AngleTo(body.Velocity().Normalized(), driftCorrectionDirection_);
        body.SetAngularVelocity(0);
        TurnBodyTowards(GetObject().Rotation() + off,
                        rt::Clamp01(Quorvane::TimeManager::DeltaTime() * angleTurnBackValue));
    } else if (!hasActiveRopeConnection_) {
        body.SetAngularVelocity(0);
        FinishWheelTrails();
    }
}

// A car behind the leader gets a push along the turn's exit as it lets go.
void Car::CheckForPerfect() {
    RoadObject* road = LastPinRoad();
    if (!road || CurrentRank < 1) return;
    rt::Rigidbody2D& body = Body();
    const float push = IsPlayer() ? kPlayerReleasePush : kComputerReleasePush;
    body.SetVelocity(body.Velocity() + ExitDirection(*road) * push);
}

// A release close to the exit heading nudges the car sideways towards it and
// starts turning the body in line; a wild one is left alone.
void Car::HandlePushback() {
    RoadObject* road = LastPinRoad();
    if (!road) return;
    rt::Rigidbody2D& body = Body();
    const rt::Vec2 exit = ExitDirection(*road);
    const float exitDegrees = Quorvane::DirectionToDegree(exit);
    const float velocityDegrees = Quorvane::DirectionToDegree(body.Velocity().Normalized());
    float off = (exitDegrees - velocityDegrees) * (road->IsMirrored() ? -1.0f : 1.0f);
    if (off < -180) {
        off += 360;
    } else if (off > 180) {
        off -= 360;
    }
    if (std::abs(off) > kPushbackLimitDegrees) return;
    const rt::Vec2 sideways{off < 0 ? -kPushback : (off > 0 ? kPushback : 0.0f), 0};
    body.SetVelocity(body.Velocity() + rt::Rotate(sideways, GetObject().Rotation()));
    isDrifting_ = true;
    driftCorrectionDirection_ = exit;
}

// ---- tyre marks ---------------------------------------------------------------

void Car::StartWheelTrails() {
    if (leftActiveTrail_) return;
    SetVisible(trailGo_, false);
    if (leftWheelPosition) leftActiveTrail_ = TakeWheelTrail(*leftWheelPosition);
    if (rightWeelPosition) rightActiveTrail_ = TakeWheelTrail(*rightWeelPosition);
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
    if (trailGo_ && !isRaceOver_) SetVisible(trailGo_, true);
    for (rt::Ref<WheelTrail>* active : {&leftActiveTrail_, &rightActiveTrail_}) {
        if (WheelTrail* trail = active->Get()) {
            trail->Fadeout();
            trail->GetObject().SetParent(GetObject().Parent());
        }
        active->Reset();
    }
}

// ---- contacts ---------------------------------------------------------------

void Car::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& object = other.GetObject();
    if (object.CompareTag(PointCollider::kTag)) {
        OnIndexPointPassed(object);
    } else if (object.CompareTag(road_tags::kRoad)) {
        if (auto* road = object.GetComponentInParent<RoadObject>()) OnRoadEntered(*road);
    } else if (object.CompareTag(road_tags::kRoadWall)) {
        OnWallTouched();
    }
}

void Car::OnCollisionEnter2D(const rt::Collision2D& collision) {
    if (collision.OtherObject().CompareTag(road_tags::kRoadWall)) OnWallTouched();
}

void Car::OnCollisionExit2D(const rt::Collision2D& collision) {
    if (collision.OtherObject().CompareTag(road_tags::kCar) && collision.rigidbody) BumpInto(*collision.rigidbody);
}

void Car::OnIndexPointPassed(rt::Object& point) {
    const auto* marker = point.GetComponent<PointCollider>();
    if (!marker) return;
    if (marker->IsSortChanger) {
        const bool onLowerLevel = carSR && carSR->SortingLayerName() == race_layers::kCar;
        ChangeSortingLayerOfCar(onLowerLevel ? race_layers::kOverCar : race_layers::kCar);
    }
    if (isRaceOver_) return;
    if (const RoadObject* road = marker->Road()) RecordProgress(road->RoadCount(), RacingStatDetails::kPassedIndexPoint);
}

void Car::OnRoadEntered(RoadObject& road) {
    currentRoad_ = &road;
    if (!isRaceOver_) RecordProgress(road.RoadCount(), RacingStatDetails::kEnteredRoad);
}

void Car::OnWallTouched() {
    if (!IsDeath && !isRaceOver_) KillCar();
}

// Told from both cars' sides, so the one behind ends at a quarter of its
// speed and the one ahead at 1.21 times its own.
void Car::BumpInto(rt::Rigidbody2D& otherBody) {
    const rt::Object& other = otherBody.GetObject();
    const rt::Vec2 towardsOther = other.Position().xy() - GetObject().Position().xy();
    const bool isBehind = rt::Dot(towardsOther, GetObject().Up().xy()) > 0 && rt::Dot(towardsOther, other.Up().xy()) > 0;
    rt::Rigidbody2D& body = Body();
    body.SetVelocity(body.Velocity() * (isBehind ? kRearBumpFactor : kFrontBumpFactor));
    otherBody.SetVelocity(otherBody.Velocity() * (isBehind ? kFrontBumpFactor : kRearBumpFactor));
}

void Car::RecordProgress(int roadIndex, int triggerCount) {
    racingStats_ = {roadIndex, triggerCount, static_cast<float>(GetWorld().Time().TimeSinceStart() * 1000)};
    if (RaceHost* host = RaceHost::Current()) host->OnRacingStatsChanged(*this);
}

// ---- wreck and finish -------------------------------------------------------

void Car::KillCar() {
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
    if (RaceHost* host = RaceHost::Current()) host->OnPlayerWrecked();
}

void Car::StopCar() { StartRoutine(StopRoutine()); }

rt::Routine Car::StopRoutine() {
    SetVisible(bodyGo_, false);
    SetVisible(trailGo_, false);
    // The leader skids a moment later than the field behind it.
    const float wait = std::max(0.0f, kLeaderWait - kWaitPerPlace * static_cast<float>(CurrentRank + 1));
    if (wait > 0) co_await rt::WaitSeconds{wait};

    SetSmokeRate(kSmokeRate);
    isDrifting_ = false;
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

void Car::PinChanged() {
    if (!hasActiveRopeConnection_) return;
    if (Pin* pin = TargetPin()) pin->DetachFromJoint(RaceIndex);
    if (rope) rope->Hide();
    hasActiveRopeConnection_ = false;
    isRotationStarted_ = false;
}

// ---- name, pointer and looks ------------------------------------------------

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

void Car::SetSmokeRate(float perSecond) {
    if (smokeParticle) smokeParticle->SetRateOverTime(perSecond);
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

// ---- computer drivers' guides -----------------------------------------------

bool Car::DetectAIFlingGuide() { return OverlapsGuide({race_layers::kAIFlingGuide}); }

bool Car::DetectAIEarlyReleaseGuide() {
    return OverlapsGuide({race_layers::kAIEarlyReleaseGuide, race_layers::kAIReleaseGuide});
}

bool Car::OverlapsGuide(std::initializer_list<std::string_view> layers) {
    const rt::Physics2D& physics = rt::Physics2D::Of(GetWorld());
    return physics.OverlapCircle(GetObject().Position().xy(), kGuideRadius, physics.Layers().Mask(layers),
                                 aiCheckResults_) > 0;
}
