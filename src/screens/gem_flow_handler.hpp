#pragma once
// Sprays ruby icons (Gem, from the pool) out of a point on the screen and
// flies them to a target, on a canvas of its own over every screen. Each icon
// carries a share of the award (see RubyShares); every subscriber is told the
// share of each icon that arrives, so a counter climbs as the icons land.
//
// The handler sits on the canvas object: its rect is the whole screen, and
// icons fly in its local space, (0, 0) at the screen's centre. Start points
// and targets are scene objects: UI elements are measured where they show on
// the screen, world objects through the reference camera.
//
// An empty pool shortens the spray: an icon that cannot be borrowed is
// skipped, and the spawners answer the shares that did fly.

#include <functional>
#include <vector>

#include "platform/core/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"
#include "platform/system/random.hpp"
#include "foundation/scene_singleton.hpp"

namespace rt {
class Camera;
class Canvas;
class Entity;
class Object;
}  // namespace rt

class Gem;

class GemFlowHandler : public Quorvane::SceneSingleton<GemFlowHandler> {
public:
    // Designer settings.
    /// Distorted: the span over which the icons are launched.
    float Time = 0.5f;
    float DistortionFadeTime = 0.5f;
    float Speed = 1000;
    float DistortionMagnitude = 0.5f;
    /// Two-step: the span over which the icons are launched.
    float TwoStepTime = 0.5f;
    float SpreadTime = 0.5f;
    float SpreadMinSpeed = 25;
    float SpreadMaxSpeed = 100;
    float MoveTime = 1;
    rt::Ease SpreadEaseType = rt::Ease::EaseInOutQuart;
    rt::Ease MoveEaseType = rt::Ease::EaseInOutCubic;

    /// Told the value of every icon that arrives.
    rt::Signal<double> OnRubyReach;

    /// The camera world objects are measured through; none: only UI elements.
    GemFlowHandler& SetReferenceCamera(rt::Camera* camera);
    GemFlowHandler& AddOnRubyReach(const rt::Entity& owner, std::function<void(double)> action);

    /// Flies `totalValue` from `pos` to `target`; answers the shares of the icons launched.
    std::vector<double> SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint, unsigned maxRuby,
                                               const rt::Object& pos, const rt::Object& target);
    std::vector<double> SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint, unsigned maxRuby,
                                             const rt::Object& pos, const rt::Object& target);

    /// Where the object shows on the screen, in the handler's local space.
    rt::Vec2 TransformToScreenPosition(const rt::Object& tr) const;
    /// From fractions of the screen about its centre (-0.5 to 0.5) to the handler's local space.
    rt::Vec2 RateToPosition(rt::Vec2 rate) const;

    void Awake() override {}  // registered at first access

private:
    enum class FlightStyle { Distorted, TwoStep };
    std::vector<double> Spawn(FlightStyle style, double totalValue, double rubyPerPoint, unsigned maxRuby,
                              const rt::Object& pos, const rt::Object& target);
    Gem* BorrowIcon(rt::Vec2 start);
    void Launch(FlightStyle style, Gem& gem, float delay);
    rt::Vec2 InsideUnitCircle();
    const rt::Canvas* Canvas() const;
    /// The whole screen, in canvas units.
    rt::Vec2 RectSize() const;

    rt::Ref<rt::Camera> referenceCamera;
    mutable rt::Ref<rt::Canvas> canvas;
    // The flights' own dice, so that a flight never moves a seeded race's.
    rt::Random random_;
};
