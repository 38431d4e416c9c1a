/*
 * Keeps one record per touch and turns each touch report into handler calls. Process creates the
 * record on Began and hands it to Press, which picks the handlers; later reports find it by finger
 * id and go through Move, then Release. The record holds the handlers as Refs that are resolved
 * again at delivery, so a target that has gone away is skipped. A lifted record is only marked as
 * ended and stays until the next Process, so queries can still answer for it.
 */
#include "platform/ui/ui_pointer_dispatcher.hpp"

#include <algorithm>
#include <initializer_list>

namespace rt {
namespace {

bool HandlesAny(const Behaviour& behaviour, std::initializer_list<PointerEventKind> kinds) {
    if (!behaviour.IsActiveAndEnabled()) return false;
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](PointerEventKind kind) { return behaviour.HandlesPointer(kind); });
}

// The search starts with the element itself and needs an enabled behaviour that handles at least
// one of the kinds. A null element gives null, so Release can pass a hit on empty screen.
Object* FindHandler(Object* element, std::initializer_list<PointerEventKind> kinds) {
    for (Object* o = element; o; o = o->Parent()) {
        const auto& components = o->Components();
        if (std::any_of(components.begin(), components.end(), [&](const auto& b) { return HandlesAny(*b, kinds); })) {
            return o;
        }
    }
    return nullptr;
}

void Call(Behaviour& behaviour, PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down: behaviour.OnPointerDown(event); break;
        case PointerEventKind::BeginDrag: behaviour.OnBeginDrag(event); break;
        case PointerEventKind::Drag: behaviour.OnDrag(event); break;
        case PointerEventKind::EndDrag: behaviour.OnEndDrag(event); break;
        case PointerEventKind::Up: behaviour.OnPointerUp(event); break;
        case PointerEventKind::Click: behaviour.OnPointerClick(event); break;
    }
}

void Deliver(Object* target, PointerEventKind kind, const PointerEvent& event) {
    if (!target) return;
    const auto& components = target->Components();
    // By index: a handler may add behaviours to its object.
    for (std::size_t i = 0; i < components.size() && !event.used; ++i) {
        // Checked again because the target was chosen at press time: a behaviour disabled since
        // then gets nothing. Once a handler leaves the event used, the loop ends and later
        // behaviours don't see it.
        if (HandlesAny(*components[i], {kind})) Call(*components[i], kind, event);
    }
}

}  // namespace

void PointerDispatcher::Process(const std::vector<Touch>& touches, const Raycast& raycast) {
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            // Set up before any handler runs: handlers may ask about the touch.
            Object* hit = raycast(touch.position);
            Pointer& added = pointers_.emplace_back();
            added.fingerId = touch.fingerId;
            Press(added, touch, hit);
            continue;
        }
        Pointer* pointer = Find(touch.fingerId);
        if (!pointer || touch.phase == TouchPhase::Stationary) continue;
        Object* hit = raycast(touch.position);
        // Movement comes before the lift, so a report that both crosses the threshold and ends
        // rules out the click before Release runs.
        if (touch.deltaPosition != Vec2{}) Move(*pointer, touch, hit);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(*pointer, touch, hit, touch.phase == TouchPhase::Canceled);
        }
    }
}

PointerDispatcher::Pointer* PointerDispatcher::Find(int fingerId) {
    for (Pointer& pointer : pointers_) {
        // A finger that lifted and went down again within one call has two records with the same
        // id; only the one not ended may receive events.
        if (pointer.fingerId == fingerId && !pointer.ended) return &pointer;
    }
    return nullptr;
}

// The latest: a finger id can lift and go down again within a frame.
const PointerDispatcher::Pointer* PointerDispatcher::Latest(int fingerId) const {
    for (auto pointer = pointers_.rbegin(); pointer != pointers_.rend(); ++pointer) {
        if (pointer->fingerId == fingerId) return &*pointer;
    }
    return nullptr;
}

bool PointerDispatcher::StartedOverUi(int fingerId) const {
    const Pointer* pointer = Latest(fingerId);
    return pointer && pointer->overUi;
}

Object* PointerDispatcher::PressedElement(int fingerId) const {
    const Pointer* pointer = Latest(fingerId);
    return pointer ? pointer->pressed.Get() : nullptr;
}

PointerEvent PointerDispatcher::EventOf(const Pointer& pointer, const Touch& touch, Object* hit) {
    PointerEvent event;
    event.fingerId = touch.fingerId;
    event.position = touch.position;
    event.delta = touch.deltaPosition;
    event.pressPosition = pointer.pressPosition;
    event.hit = hit;
    event.pressed = pointer.pressed.Get();
    event.dragging = pointer.dragging;
    event.dragged = pointer.dragging ? pointer.dragTarget.Get() : nullptr;
    return event;
}

void PointerDispatcher::Press(Pointer& pointer, const Touch& touch, Object* hit) {
    pointer.pressPosition = touch.position;
    pointer.pressed = hit;
    pointer.overUi = hit != nullptr;
    if (!hit) return;
    using enum PointerEventKind;
    Object* downTarget = FindHandler(hit, {Down});
    // The remaining targets are picked before Down is delivered, so whatever its handler does to
    // the hierarchy doesn't change them.
    pointer.upTarget = FindHandler(hit, {Up});
    pointer.clickTarget = FindHandler(hit, {Click});
    pointer.dragTarget = FindHandler(hit, {BeginDrag, Drag, EndDrag});
    Deliver(downTarget, Down, EventOf(pointer, touch, hit));
}

void PointerDispatcher::Move(Pointer& pointer, const Touch& touch, Object* hit) {
    using enum PointerEventKind;
    // Reaching the threshold exactly counts: at 10, a press at (100, 100) moved to (106, 108) is
    // 10 away and passes. The flag is set even without a drag target and is not taken back, so
    // returning to the press point doesn't restore the click.
    if (!pointer.pastThreshold && Distance(touch.position, pointer.pressPosition) >= dragThreshold_) {
        pointer.pastThreshold = true;
        if (Object* dragTarget = pointer.dragTarget.Get()) {
            // Set before the event is built, as EventOf fills in dragged only while dragging.
            pointer.dragging = true;
            Deliver(dragTarget, BeginDrag, EventOf(pointer, touch, hit));
            if (pointer.upTarget != pointer.dragTarget) {
                Deliver(pointer.upTarget.Get(), Up, EventOf(pointer, touch, hit));
                // Cleared so that Release doesn't send this handler a second Up.
                pointer.upTarget.Reset();
            }
        }
    }
    if (pointer.dragging) Deliver(pointer.dragTarget.Get(), Drag, EventOf(pointer, touch, hit));
}

void PointerDispatcher::Release(Pointer& pointer, const Touch& touch, Object* hit, bool canceled) {
    using enum PointerEventKind;
    Deliver(pointer.upTarget.Get(), Up, EventOf(pointer, touch, hit));
    Object* clickTarget = pointer.clickTarget.Get();
    // Handlers are compared, not the elements hit: pressing a button's label and lifting over its
    // icon still clicks the button, if neither child handles clicks itself.
    if (!canceled && !pointer.pastThreshold && clickTarget && FindHandler(hit, {Click}) == clickTarget) {
        Deliver(clickTarget, Click, EventOf(pointer, touch, hit));
    }
    if (pointer.dragging) Deliver(pointer.dragTarget.Get(), EndDrag, EventOf(pointer, touch, hit));
    // Cleared only after EndDrag, whose event still has to carry the dragged object.
    pointer.dragging = false;
    pointer.ended = true;
}

}  // namespace rt
