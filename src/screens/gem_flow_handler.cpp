/*
 * Splits an amount of rubies into shares and sends one pooled icon per share from one object to
 * another. Both public spawn methods go through Spawn, which converts the two objects to local
 * positions, borrows the icons, staggers their launch and returns the shares that really took off.
 * Each landing icon reports back through OnRubyReach. The flight settings are copied into the icon
 * at launch, so later changes to the handler do not touch icons in the air.
 */
#include "screens/gem_flow_handler.hpp"

#include <cmath>

#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "screens/gem.hpp"
#include "screens/ruby_shares.hpp"

GemFlowHandler& GemFlowHandler::SetReferenceCamera(rt::Camera* camera) {
    referenceCamera = camera;
    return *this;
}

GemFlowHandler& GemFlowHandler::AddOnRubyReach(const rt::Entity& owner, std::function<void(double)> action) {
    OnRubyReach.Add(owner, std::move(action));
    return *this;
}

std::vector<double> GemFlowHandler::SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint, unsigned maxRuby,
                                                           const rt::Object& pos, const rt::Object& target) {
    return Spawn(FlightStyle::Distorted, totalValue, rubyPerPoint, maxRuby, pos, target);
}

std::vector<double> GemFlowHandler::SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint, unsigned maxRuby,
                                                         const rt::Object& pos, const rt::Object& target) {
    return Spawn(FlightStyle::TwoStep, totalValue, rubyPerPoint, maxRuby, pos, target);
}

std::vector<double> GemFlowHandler::Spawn(FlightStyle style, double totalValue, double rubyPerPoint,
                                          unsigned maxRuby, const rt::Object& pos, const rt::Object& target) {
    const std::vector<double> shares =
        RubyShares::Split(totalValue, RubyShares::IconCount(totalValue, rubyPerPoint, maxRuby));
    if (shares.empty()) return {};
    // Both ends are worked out once, before the loop; icons do not follow a target that moves
    // afterwards.
    const rt::Vec2 start = TransformToScreenPosition(pos);
    const rt::Vec2 end = TransformToScreenPosition(target);
    const float span = style == FlightStyle::Distorted ? Time : TwoStepTime;
    // The launches are spread over the span: 4 shares over 0.6 seconds leave at 0, 0.15, 0.3 and
    // 0.45.
    const float launchGap = span / static_cast<float>(shares.size());
    std::vector<double> launched;
    float delay = 0;
    for (const double share : shares) {
        Gem* gem = BorrowIcon(start);
        if (!gem) continue;  // the launch times close up behind a missing icon
        gem->MoveTarget = end;
        gem->RubyValue = share;
        // The icon reports long after this call, when the handler may be gone, hence the Ref and
        // its test.
        gem->OnRubyReach = [handler = rt::Ref<GemFlowHandler>(this)](double value) {
            if (handler) handler->OnRubyReach.Invoke(value);
        };
        Launch(style, *gem, delay);
        delay += launchGap;
        // Shares without an icon are left out, so the sum returned can be below totalValue. A
        // caller that counts on landings must go by this list.
        launched.push_back(share);
    }
    return launched;
}

// Returns null when there is no pool, when the pool gives nothing, or when its object carries no
// Gem.
Gem* GemFlowHandler::BorrowIcon(rt::Vec2 start) {
    Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    Quorvane::PoolableObject* copy = pool ? pool->GetPooledObject(Gem::PoolKind()) : nullptr;
    Gem* gem = copy ? copy->GetObject().GetComponent<Gem>() : nullptr;
    if (!gem) return nullptr;
    rt::Object& icon = gem->GetObject();
    // The parent is set before the local position because the flight is measured in this handler's
    // space. Scale and rotation are set afresh, as the icon may have been used before.
    icon.SetParent(&GetObject(), false);
    icon.SetLocalPosition({start.x, start.y, 0});
    icon.SetLocalScale(rt::Vec3::One());
    icon.SetLocalRotation(0);
    return gem;
}

void GemFlowHandler::Launch(FlightStyle style, Gem& gem, float delay) {
    if (style == FlightStyle::Distorted) {
        // Gem normalizes this direction, so just its angle counts; the push strength comes from
        // DistortionMagnitude.
        gem.DistortedSettings = {.DistortionDirection = InsideUnitCircle(),
                                 .DistortionMagnitude = DistortionMagnitude,
                                 .DistortionFadeTime = DistortionFadeTime,
                                 .Speed = Speed,
                                 .Delay = delay};
        gem.StartDistortedFlight();
        return;
    }
    gem.TwoStepSettings = {.Delay = delay,
                           .SpreadTime = SpreadTime,
                           .SpreadMinSpeed = SpreadMinSpeed,
                           .SpreadMaxSpeed = SpreadMaxSpeed,
                           .MoveTime = MoveTime,
                           .SpreadDirection = InsideUnitCircle(),
                           .SpreadEaseType = SpreadEaseType,
                           .MoveEaseType = MoveEaseType};
    // The two speed settings serve here as the range for the burst's distance, in local units.
    gem.StartTwoStepFlight(random_.Range(SpreadMinSpeed, SpreadMaxSpeed));
}

rt::Vec2 GemFlowHandler::InsideUnitCircle() {
    const float angle = random_.Range(0.0f, 2 * rt::kPi);
    // The square root spreads points evenly over the area. A circle of half the radius holds a
    // quarter of the area, and a random value of 0.25 indeed gives radius 0.5; without the root,
    // points would crowd the centre.
    const float radius = std::sqrt(random_.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

const rt::Canvas* GemFlowHandler::Canvas() const {
    // Looked up on first use and remembered; while none is found, each call looks again.
    if (!canvas) canvas = GetObject().GetComponent<rt::Canvas>();
    return canvas.Get();
}

rt::Vec2 GemFlowHandler::RectSize() const {
    const auto* rect = GetObject().GetComponent<rt::RectTransform>();
    // No rect gives a zero size, which TransformToScreenPosition answers with the local origin.
    return rect ? rect->Size() : rt::Vec2{};
}

// Turns an object's place into this handler's local units. With a size of 1080 x 1920 and a scale
// factor of 0.5 the screen is 540 x 960 pixels; the point (405, 240) then has the rates 0.25 and
// -0.25, which give (270, -480).
rt::Vec2 GemFlowHandler::TransformToScreenPosition(const rt::Object& tr) const {
    const rt::Vec2 size = RectSize();
    const rt::Canvas* own = Canvas();
    const float pixelsPerUnit = own ? own->ScaleFactor() : 1;
    const rt::Vec2 screen = size * pixelsPerUnit;
    // Keeps the divisions below away from a zero size.
    if (screen.x <= 0 || screen.y <= 0) return {};
    // A UI element's world position is already a screen point.
    rt::Vec3 point = tr.Position();
    // World objects need the camera to become screen points; without one their world position is
    // used as it is.
    if (referenceCamera && !tr.GetComponent<rt::RectTransform>()) point = referenceCamera->WorldToScreenPoint(point);
    return RateToPosition({point.x / screen.x - 0.5f, point.y / screen.y - 0.5f});
}

// A rate of 0 is the centre of the rect and -0.5 and 0.5 are its edges.
rt::Vec2 GemFlowHandler::RateToPosition(rt::Vec2 rate) const {
    const rt::Vec2 size = RectSize();
    return {rate.x * size.x, rate.y * size.y};
}
