#pragma once
// Pooled tyre marks behind a swinging car's wheels. The car takes two (key =
// its skin's `wheel` number), carries them while it swings and leaves them on
// the road when it lets go: they stay 3 seconds, fade out over 0.5 s and go
// back to the pool.

#include <string_view>
#include <vector>

#include "foundation/poolable_object.hpp"
#include "platform/core/tweens.hpp"

namespace rt {
class TrailRenderer;
}  // namespace rt

class WheelTrail : public Quorvane::PoolableObject {
public:
    static std::string_view PoolKind() { return "WheelTrail"; }
    static constexpr float kStaySeconds = 3;
    static constexpr float kFadeSeconds = 0.5f;

    /// One per line of marks; parts of its own tree, set by the template.
    std::vector<rt::TrailRenderer*> trail;

    /// Leaves the marks to fade; nothing on a copy not in the scene. The stay
    /// is the fade's delay, so a copy taken back meanwhile never fades.
    void Fadeout();
    void ChangeSortingLayer(std::string_view sortingLayer);
    /// Waiting out its stay or fading.
    bool IsFading() const;

    void Awake() override;
    void Init() override;
    void CleanUp() override;

private:
    void SetStartAlpha(float alpha);
    void SetEndAlpha(float alpha);

    float initStartAlpha = 1;
    float initEndAlpha = 1;
    rt::TweenHandle fade_;
};
