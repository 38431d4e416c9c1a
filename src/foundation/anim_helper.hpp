#pragma once
// The pop-in and pop-out of popup panels. Each panel has a child named
// "root" that is scaled; the tweens ignore the time scale, so panels animate
// while the race is frozen.

#include <functional>

#include "platform/core/object.hpp"

namespace Quorvane {

class AnimHelper {
public:
    static void PanelInAnim(float time, rt::Object& panel);
    /// Shrinks the panel's root, then calls outFinsh (the panels hide themselves there).
    static void PanelOutAnim(float time, rt::Object& panel, std::function<void()> outFinsh);
};

}  // namespace Quorvane
