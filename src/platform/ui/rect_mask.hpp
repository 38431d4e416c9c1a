#pragma once
// Clips everything below its object to its rect, for drawing and for
// touches alike: a scroll view's viewport. The clip is the screen-aligned
// box around the rect, so keep masks unrotated.

#include "platform/core/behaviour.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {

class RectMask : public Behaviour {
public:
    /// The clip in the device's pixels (top-left origin), for a screen this high.
    RectF OutputClip(float outputHeight) const;
    /// Whether a touch at this screen point may reach the elements below.
    bool LetsThrough(Vec2 screenPoint) const;
};

}  // namespace rt
