#pragma once
// One ruby icon of a flight to the ruby counter, borrowed from the pool. It
// flies in the local space of the GemFlowHandler it was launched from, tells
// OnRubyReach the value it carries as it arrives, shrinks away and returns
// itself to the pool.
//
// Two ways to fly: distorted (it heads for the target under a sideways push
// that fades, slowing inside the last 100 units) and two-step (a burst
// outward, then a tween to the target). Each icon carries its own settings,
// so icons of several flights never disturb each other. Icons fly on real
// time: they land even while the race is frozen under a screen.

#include <functional>
#include <string_view>

#include "foundation/poolable_object.hpp"
#include "platform/core/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

struct DistortedMovementSettings {
    rt::Vec2 DistortionDirection;
    float DistortionMagnitude = 1;
    float DistortionFadeTime = 1;
    float Speed = 1000;
    float Delay = 0;
};

struct TwoStepMovementSettings {
    float Delay = 0;
    float SpreadTime = 1;
    float SpreadMinSpeed = 25;
    float SpreadMaxSpeed = 100;
    float MoveTime = 1;
    rt::Vec2 SpreadDirection;
    rt::Ease SpreadEaseType = rt::Ease::EaseInOutQuart;
    rt::Ease MoveEaseType = rt::Ease::EaseInOutCubic;
};

class Gem : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "Gem"; }
    /// Closer than this (squared, in local units) the icon has arrived.
    static constexpr float kArrivedSqrDistance = 9;
    /// Inside this distance the distorted flight slows down linearly.
    static constexpr float kSlowDownDistance = 100;
    /// The distorted flight moves by fixed steps, whatever the frame time.
    static constexpr float kFlightStep = 1.0f / 60;
    static constexpr float kPopInSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.2f;
    /// Below this the distorted push never fades.
    static constexpr float kShortestFade = 0.1f;

    /// In the handler's local space.
    rt::Vec2 MoveTarget;
    double RubyValue = 0;
    DistortedMovementSettings DistortedSettings;
    TwoStepMovementSettings TwoStepSettings;
    /// Told RubyValue as the icon arrives; cleared when it returns to the pool.
    std::function<void(double)> OnRubyReach;

    void StartDistortedFlight();
    /// `spreadDistance` is how far the burst throws the icon.
    void StartTwoStepFlight(float spreadDistance);

    void Init() override {}
    void CleanUp() override;

private:
    rt::Routine DistortedFlight();
    rt::Routine FadeDistortion();
    void Arrive();

    rt::Vec2 LocalPosition2() const;
};
