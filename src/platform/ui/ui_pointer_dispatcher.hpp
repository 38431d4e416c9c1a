#pragma once
// Turns each frame's touches into pointer events for behaviours. Per touch:
//   went down    Down to the nearest object up the hierarchy from the touched
//                element with a behaviour that handles it;
//   moved        past the drag threshold from where it went down: no click
//                any more, and if an object up from the touched element
//                handles drags, BeginDrag to it (and an early Up to the Up
//                handler if that is another object: a button in a scroll view
//                lets go once the view scrolls), then Drag on every move;
//   lifted       Up; Click when it never passed the threshold and lifts
//                over an element whose nearest click handler is the one it
//                went down on; EndDrag when it was dragging.
// The handlers are picked when the touch goes down and keep getting its
// events wherever it goes. A cancelled touch lifts without a click.

#include <functional>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/core/ref.hpp"

namespace rt {

class PointerDispatcher {
public:
    /// The UI element at a screen point, or null.
    using Raycast = std::function<Object*(Vec2 screenPoint)>;

    void Process(const std::vector<Touch>& touches, const Raycast& raycast);

    /// Screen pixels a touch moves before it counts as a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// Whether the touch went down on a UI element: from then through the
    /// frame it lifted in, even if it moved off or the element went away.
    bool StartedOverUi(int fingerId) const;
    /// The element the touch went down on, for as long; null for a touch
    /// that went down on empty screen (or whose element is gone).
    Object* PressedElement(int fingerId) const;

private:
    struct Pointer {
        int fingerId = 0;
        Vec2 pressPosition;
        Ref<Object> pressed;
        Ref<Object> upTarget;
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        bool overUi = false;
        bool pastThreshold = false;
        bool dragging = false;
        bool ended = false;
    };

    Pointer* Find(int fingerId);
    const Pointer* Latest(int fingerId) const;
    void Press(Pointer& pointer, const Touch& touch, Object* hit);
    void Move(Pointer& pointer, const Touch& touch, Object* hit);
    void Release(Pointer& pointer, const Touch& touch, Object* hit, bool canceled);
    static PointerEvent EventOf(const Pointer& pointer, const Touch& touch, Object* hit);

    std::vector<Pointer> pointers_;
    float dragThreshold_ = 10;
};

}  // namespace rt
