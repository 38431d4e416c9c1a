/*
 * Runs a pin's looks and its hold on cars. Highlighting and dimming share one named colour tween,
 * while the pop has its own, so the two can run together. Hanging cars are kept in a table of
 * slots indexed by car, each filled with a joint from the pool on attaching and emptied on
 * detaching.
 */
#include "race/pin.hpp"

#include "foundation/color_hsv.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/system/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/tweens.hpp"
#include "race/pin_joint.hpp"

namespace {

constexpr float kHighlightSeconds = 0.12f;
constexpr float kDimSaturation = 0.2f;
constexpr float kDimValue = 0.5f;
constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 1;

}  // namespace

rt::SpriteRenderer* Pin::Picture() const { return Cached(picture_); }

void Pin::Start() {
    connectedPins = {};
    Disable();
}

void Pin::Enable() { AnimateHighlight(rt::Color::White(), rt::Ease::EaseInSine); }

void Pin::Disable() {
    const rt::SpriteRenderer* picture = Picture();
    if (!picture) return;
    // Hue and opacity come from the colour shown at this moment, even halfway through a highlight;
    // saturation and brightness are replaced by the fixed dim values.
    const Quorvane::ColorHSV now(picture->GetColor());
    AnimateHighlight(Quorvane::ColorHSV(now.h, kDimSaturation, kDimValue, now.a), rt::Ease::EaseOutSine);
}

void Pin::AnimateHighlight(rt::Color to, rt::Ease ease) {
    rt::SpriteRenderer* picture = Picture();
    if (!picture) return;
    // The name makes a new highlight replace one still running.
    rt::Tweens::Of(GetWorld()).ColorTo(
        GetObject(), picture->GetColor(), to, kHighlightSeconds,
        [this](rt::Color color) {
            // The renderer is looked up again on each step, because it may have gone since the
            // tween began.
            if (rt::SpriteRenderer* shown = Picture()) shown->SetColor(color);
        },
        {.name = "PinHighlightAnim", .ease = ease});
}

void Pin::RopeConnected() {
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // An earlier pop must end first, or it would go on writing the scale that the next line sets.
    tweens.Stop(GetObject(), "PinConnectionAnimation");
    GetObject().SetLocalScale({kPopScale, kPopScale, kPopScale});
    tweens.ScaleTo(GetObject(), {1, 1, kPopScale}, kPopSeconds,
                   {.name = "PinConnectionAnimation", .ease = rt::Ease::EaseOutElastic});
}

void Pin::AttachToJoint(int carIndex, rt::Rigidbody2D& carBody) {
    if (!IsCarIndex(carIndex)) {
        rt::Log::Error("Pin: no joint slot for car " + std::to_string(carIndex));
        return;
    }
    rt::Ref<PinJoint>& slot = connectedPins[static_cast<std::size_t>(carIndex)];
    if (slot) return;
    Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
    PinJoint* joint = pooler ? pooler->GetPooledObject<PinJoint>() : nullptr;
    // With no pooler or no joint to be had the slot stays empty, so a later call can try again.
    if (!joint) return;
    rt::Object& jointObject = joint->GetObject();
    // The joint has to be at the pin's centre before the body is connected, as the hinge keeps the
    // distance found at that moment.
    jointObject.SetParent(&GetObject(), false);
    jointObject.SetLocalPosition({0, 0, 0});
    joint->AttachToJoint(carBody);
    slot = joint;
}

void Pin::DetachFromJoint(int carIndex) {
    if (!IsCarIndex(carIndex)) return;
    rt::Ref<PinJoint>& slot = connectedPins[static_cast<std::size_t>(carIndex)];
    if (PinJoint* joint = slot.Get()) joint->DetachFromJoint();
    // The slot is cleared because the pooled joint may next serve another pin or car.
    slot.Reset();
}

PinJoint* Pin::JointOf(int carIndex) const {
    return IsCarIndex(carIndex) ? connectedPins[static_cast<std::size_t>(carIndex)].Get() : nullptr;
}
