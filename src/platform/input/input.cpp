/*
 * Turns input fed at any moment into state that holds still for a frame. The Inject and Cancel
 * methods change only the pending side (fingers_, keyPressedSinceFrame_, textPending_), except
 * that keyHeld_ follows at once. BeginFrame then publishes touches_, keyDown_ and textTyped_ and
 * empties the key and text buffers it consumed. A finger stays in fingers_ until its Ended or
 * Canceled phase has been reported.
 */
#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace rt {

Input& Input::Of(World& world) {
    if (auto* input = world.GetSystem<Input>()) return *input;
    return world.AddSystem<Input>();
}

// Skips lifted and canceled entries, so an id pressed again before the next frame gets a second
// Finger while the old one still reports its end. The reference holds only until fingers_ next
// grows or shrinks.
Input::Finger& Input::FingerOf(int id) {
    for (Finger& finger : fingers_) {
        if (finger.id == id && !finger.ended && !finger.canceled) return finger;
    }
    Finger& added = fingers_.emplace_back();
    added.id = id;
    return added;
}

void Input::InjectTouch(int fingerId, Vec2 position, bool down) {
    Finger& finger = FingerOf(fingerId);
    if (down && !finger.down) {
        finger.down = true;
        finger.began = true;
        finger.lastPosition = position;
    }
    if (!down && finger.down) {
        finger.down = false;
        finger.ended = true;
    }
    finger.position = position;
    // A lift of a finger that never went down means nothing.
    if (!finger.down && !finger.ended) std::erase_if(fingers_, [&](const Finger& f) { return &f == &finger; });
}

void Input::InjectKey(Key key, bool down) {
    // A held key fed down again is no new press; a press and release between two frames still
    // gives GetKeyDown for one frame.
    if (down && !keyHeld_[Index(key)]) keyPressedSinceFrame_[Index(key)] = true;
    keyHeld_[Index(key)] = down;
}

void Input::InjectText(const std::string& utf8) { textPending_ += utf8; }

void Input::CancelAllTouches() {
    for (Finger& finger : fingers_) Cancel(finger);
}

void Input::CancelTouch(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.id == fingerId) Cancel(finger);
    }
}

void Input::Cancel(Finger& finger) {
    // A finger already lifted whose Began was reported keeps its Ended phase.
    if (finger.down || finger.began) finger.canceled = true;
    finger.down = false;
}

void Input::BeginFrame(World&) {
    touches_.clear();
    for (Finger& finger : fingers_) {
        Touch touch{finger.id, finger.position, finger.position - finger.lastPosition, TouchPhase::Stationary};
        if (finger.began) {
            // A tap shorter than a frame still shows as Began, then Ended next frame.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {};
            finger.began = false;
        } else if (finger.canceled) {
            touch.phase = TouchPhase::Canceled;
            finger.finished = true;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
            finger.finished = true;
        } else if (touch.deltaPosition != Vec2{}) {
            touch.phase = TouchPhase::Moved;
        }
        finger.lastPosition = finger.position;
        touches_.push_back(touch);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.finished; });
    keyDown_ = std::exchange(keyPressedSinceFrame_, {});
    textTyped_ = std::exchange(textPending_, {});
}

}  // namespace rt
