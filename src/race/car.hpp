#pragma once
// One racing car, the player's or a computer driver's: only its driver
// differs. It drives forward along its heading; while its driver holds it
// shoots its rope to the target pin and, once level with the pin, swings
// round it on a hinge with its nose turned 30° inside; letting go releases
// it with a small push and turns its body back in line with the turn's exit
// while it drifts out. Road contacts keep its race progress, a wall wrecks
// it, and the finish makes it skid to a stop.
//
// Cars are pooled; the race set-up takes them, fits a driver and a car setup,
// and gives them back with Deactivate. The race they run in is
// RaceHost::Current(): without one, or before it starts, a car stands still.

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/poolable_object.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "race/base_control_input.hpp"
#include "race/car_setup.hpp"
#include "race/racing_stat_details.hpp"

namespace rt {
class Collider2D;
class Object;
class ParticleEmitter;
class Renderer;
class Rigidbody2D;
class SpriteRenderer;
class WorldText;
struct Collision2D;
}  // namespace rt

namespace data {
struct Car;
}  // namespace data

class Pin;
class RoadObject;
class Rope;
class WheelTrail;

class Car : public Quorvane::PoolableObject {
public:
    // Handling; ChangeSelectedCar overwrites all four from the tables.
    /// How fast the velocity turns towards its target, per second.
    float turnValue = 5;
    /// Cruising speed, units per second.
    float defaultVelocity = 5;
    /// How fast the body turns while swinging, per second.
    float angleTurnValue = 5;
    /// How fast the body turns back in line while drifting out, per second.
    float angleTurnBackValue = 8;

    // Parts of the car's own tree, set by its template.
    rt::Object* leftWheelPosition = nullptr;
    rt::Object* rightWeelPosition = nullptr;
    Rope* rope = nullptr;
    rt::SpriteRenderer* carSR = nullptr;
    rt::SpriteRenderer* shadow = nullptr;
    /// Tyre smoke while swinging.
    rt::ParticleEmitter* smokeParticle = nullptr;
    rt::ParticleEmitter* burningSmokeParticle = nullptr;
    rt::ParticleEmitter* burningParticle = nullptr;
    rt::SpriteRenderer* playerPointer = nullptr;
    rt::WorldText* driverNameText = nullptr;
    /// Skin decorations, numbered from 1 by the car table's `trail` and `body`.
    std::vector<rt::Object*> trailList;
    std::vector<rt::Object*> bodyList;

    /// Hit a wall: out of the race for good.
    bool IsDeath = false;
    /// Place in the race's list of cars; the key of its joint on every pin.
    int RaceIndex = 0;
    /// 0-based place in the current ranking (0 = leading).
    int CurrentRank = 0;
    std::string DriverName;

    static constexpr float kShadowAlpha = 44.0f / 255.0f;
    static constexpr rt::Vec3 kShadowOffset{0, -0.17f, 0};
    static constexpr float kSmokeRate = 2.5f;
    /// How tall a driver's name stands (world units per em): two lines of it
    /// fit between the rows of the narrower start grid.
    static constexpr float kNameCharacterSize = 0.35f;
    /// A wider name shrinks to this: names level with each other on the grid
    /// stand two columns (2.2) apart.
    static constexpr float kNameMaxWidth = 2.0f;

    /// Where the car's label (its name or the player's pointer) stands: over
    /// the car, raised further, or hung under it.
    enum class LabelPlace { Over, Raised, Under };
    /// The label's centre in the car's own space, by place.
    static constexpr rt::Vec3 kLabelOver{0, 0.78f, 0};
    static constexpr rt::Vec3 kLabelRaised{0, 1.22f, 0};
    static constexpr rt::Vec3 kLabelUnder{0, -0.78f, 0};

    // Pool hooks.
    void Init() override;
    void CleanUp() override;

    BaseControlInput* Driver() const { return driver_.get(); }
    /// Attaches the driver (null: none) and sets the look that goes with it.
    void SetDriver(std::unique_ptr<BaseControlInput> driver);
    /// Applies a setup: handling and mass from the tables, look from its skin.
    void ChangeSelectedCar(const CarSetup& carDetails);

    /// At the start: the car counts as having entered the start segment, be
    /// its grid slot past the segment's entry or before it, so the field
    /// ranks in grid order (the order it was made in) until a car gets further.
    void LineUpOn(const RoadObject& startRoad);
    void KillCar();
    /// Starts the finish skid; a wreck stays as it is.
    void StopCar();
    /// Drops the rope and the joint because the target pin changes.
    void PinChanged();

    void SetNameAndPointer();
    /// Moves the label, so that the names of cars side by side on the grid never meet.
    void PlaceLabel(LabelPlace place);
    void HideNameAndPointer();
    /// At the race start.
    void FadeOutNameAndPointer();

    /// Whether the car overlaps a computer driver's fling guide area.
    bool DetectAIFlingGuide();
    /// Whether the car overlaps an early or normal release guide area.
    bool DetectAIEarlyReleaseGuide();

    /// Shows the car's own picture.
    virtual void SetNormalCar();
    /// "Car" or "OverCar": the physics layer and every picture's sorting layer.
    virtual void ChangeSortingLayerOfCar(std::string_view sortingLayer);

    bool IsPlayer() const { return driver_ && driver_->IsPlayer(); }
    bool IsRotationStarted() const { return isRotationStarted_; }
    bool HasActiveRopeConnection() const { return hasActiveRopeConnection_; }
    bool IsDrifting() const { return isDrifting_; }
    /// Stopped at the finish.
    bool IsRaceOver() const { return isRaceOver_; }
    float DifficultyMultiplier() const { return difficultyMultiplier_; }
    /// The speed the car drives straight ahead at: its handling's, by its driver's difficulty.
    float CruisingSpeed() const { return defaultVelocity * difficultyMultiplier_; }
    rt::Vec2 DriftCorrectionDirection() const { return driftCorrectionDirection_; }
    const RacingStatDetails& RacingStats() const { return racingStats_; }
    /// The last segment whose trigger the car itself entered (the in-race tutorial reads it).
    RoadObject* CurrentRoad() const;
    // The in-race tutorial (car_tutorial.cpp).
    /// Lessons the car has begun in this race; back to 0 in the pool.
    int ShowTutorialCount() const { return showTutorialCount_; }
    /// From the freeze at the turn until the player lets go: the car holds
    /// on, whatever the finger does, and time runs only while it is down.
    bool IsTutorialInProgress() const { return isTutorialInProgress_; }
    /// The car has come to the end of the turn: the lesson asks to let go.
    bool IsTutorialReleaseTime() const { return isTutorialReleaseTime_; }
    /// The segment the road last reported the car on.
    RoadObject* LastEnteredRoad() const;
    void SetLastEnteredRoad(RoadObject* road);
    /// The segment whose pin the car hooks; null: no target.
    RoadObject* LastPinRoad() const;
    void SetLastPinRoad(RoadObject* road);
    /// The pin of LastPinRoad, or null.
    Pin* TargetPin() const;
    const CarSetup& CarDetails() const { return carDetails_; }
    const rt::SpriteRef& CarSprite() const { return carSprite_; }
    rt::Rigidbody2D& Body() const;
    /// The skin decorations chosen by the setup, or null.
    rt::Object* BodyDecoration() const { return bodyGo_; }
    rt::Object* TrailDecoration() const { return trailGo_; }
    /// The tyre marks being drawn now, or null.
    WheelTrail* LeftActiveTrail() const;
    WheelTrail* RightActiveTrail() const;

    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
    void OnCollisionExit2D(const rt::Collision2D& collision) override;

private:
    // Set-up (car.cpp).
    void SetPhysicsLayer(std::string_view layerName);
    // Driving (car_motion.cpp). Hold is false when there is no pin to hook.
    bool IsRunning() const;
    rt::Vec2 SwingVelocity(const Pin& pin, float speed) const;
    bool IsHolding() const;
    bool Hold();
    void Release();
    void CorrectDrift();
    bool IsInsideHookWindow(const RoadObject& road, float angleToPin) const;
    void TurnBodyTowards(float degrees, float factor);
    void CheckForPerfect();
    void HandlePushback();
    // Contacts (car_contacts.cpp).
    void OnIndexPointPassed(rt::Object& point);
    void OnRoadEntered(RoadObject& road);
    void OnWallTouched();
    void BumpInto(rt::Rigidbody2D& otherBody);
    void RecordProgress(int roadIndex, int triggerCount);
    bool OverlapsGuide(std::initializer_list<std::string_view> layers);
    // Tyre marks (car_tyre_marks.cpp).
    void StartWheelTrails();
    void FinishWheelTrails();
    void RemoveWheelTrails();
    WheelTrail* TakeWheelTrail(rt::Object& wheel);
    // Looks (car_looks.cpp).
    void RestoreOpacity();
    void WearSkin(const data::Car& skin);
    rt::Routine FadeOutRoutine(rt::Renderer& label);
    void FitNameToWidth();
    void SetSmokeRate(float perSecond);
    void PlaceShadow();
    void SetVisible(rt::Object* decoration, bool visible);
    // The in-race tutorial (car_tutorial.cpp).
    bool TeachesOn(const RoadObject& road) const;
    /// From entering the taught turn until time runs at full speed again.
    bool IsTutorialRunning() const;
    bool DriverHolds() const;
    rt::Routine TutorialRoutine();
    void WatchForTutorialReleaseTime();
    void TakeTutorialClock();
    void GiveBackTutorialClock();
    void ShowTutorialLight(bool shown);
    void EndTutorial();
    // Wreck and finish (car_wreck_and_finish.cpp).
    void ClearWreck();
    rt::Routine StopRoutine();

    std::unique_ptr<BaseControlInput> driver_;
    CarSetup carDetails_;
    rt::SpriteRef carSprite_;
    rt::Object* trailGo_ = nullptr;
    rt::Object* bodyGo_ = nullptr;
    rt::Ref<WheelTrail> leftActiveTrail_;
    rt::Ref<WheelTrail> rightActiveTrail_;
    rt::Vec2 driftCorrectionDirection_;
    rt::Ref<RoadObject> currentRoad_;
    rt::Ref<RoadObject> lastEnteredRoad_;
    rt::Ref<RoadObject> lastPinRoad_;
    rt::Ref<Pin> activePin_;
    RacingStatDetails racingStats_;
    bool isRotationStarted_ = false;
    bool hasActiveRopeConnection_ = false;
    bool isDrifting_ = false;
    bool isRaceOver_ = false;
    float difficultyMultiplier_ = 1;
    int skinWheel_ = 1;
    rt::RoutineHandle tutorial_;
    /// The lit turn of the lesson running.
    rt::Ref<rt::Object> tutorialLight_;
    int showTutorialCount_ = 0;
    bool isTutorialInProgress_ = false;
    bool isTutorialReleaseTime_ = false;
    /// The lesson has halved the physics step and decides the time scale.
    bool holdsTutorialClock_ = false;
    /// The guide queries' one-entry result buffer.
    std::array<rt::Collider2D*, 1> aiCheckResults_{};
    mutable rt::Ref<rt::Rigidbody2D> body_;
};
