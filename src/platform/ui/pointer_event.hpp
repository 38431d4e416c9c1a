#pragma once
// What a behaviour's pointer hooks are told about a touch (or the mouse):
// where it is, where it went down, and what it touched. The objects are
// valid for the length of the call.

#include "platform/core/math.hpp"

namespace rt {

class Object;

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;       // screen points: output pixels, bottom-left origin
    Vec2 delta;          // moved since the previous frame
    Vec2 pressPosition;  // where the touch went down
    Object* hit = nullptr;      // the UI element under the touch now; null over empty screen
    Object* pressed = nullptr;  // the UI element the touch went down on
    Object* dragged = nullptr;  // the object the drag events go to, once a drag began
    bool dragging = false;
    /// Set by a handler that keeps the event to itself: the behaviours after
    /// it on the same object don't get it.
    mutable bool used = false;

    void Use() const { used = true; }
};

}  // namespace rt
