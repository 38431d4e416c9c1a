/*
 * Writes each frame's touches as script lines that ReadInputScript can take back. Record maps a
 * touch's phase to a script action, moves its position to the reference screen and streams the
 * line, flushing once per frame that wrote something. Frames must be passed in rising order, since
 * the reader refuses a step back.
 */
#include "platform/script/touch_recorder.hpp"

#include <algorithm>
#include <optional>

#include "platform/script/input_script.hpp"
#include "platform/ui/reference_screen.hpp"

namespace rt {
namespace {

// Stationary touches say nothing new.
std::optional<TouchAction> ActionOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return TouchAction::Down;
        case TouchPhase::Moved: return TouchAction::Move;
        case TouchPhase::Ended: return TouchAction::Up;
        case TouchPhase::Canceled: return TouchAction::Cancel;
        case TouchPhase::Stationary: return std::nullopt;
    }
    // Reached only by a value outside the enum.
    return std::nullopt;
}

}  // namespace

TouchRecorder::TouchRecorder(const std::filesystem::path& file) : out_(file, std::ios::trunc) {}

void TouchRecorder::Record(int frame, const std::vector<Touch>& touches, Vec2 screenSize) {
    bool wrote = false;
    for (const Touch& touch : touches) {
        const std::optional<TouchAction> action = ActionOf(touch.phase);
        if (!action) continue;
        // A mouse held past the window's edge is, for a replay, at the edge.
        const Vec2 point = ReferencePointOf(touch.position, screenSize);
        // The reader refuses points off the reference screen, so an x of -12 is written as 0.
        const Vec2 onScreen{std::clamp(point.x, 0.0f, kReferenceScreen.x), std::clamp(point.y, 0.0f, kReferenceScreen.y)};
        out_ << ScriptLine(frame, {*action, touch.fingerId, onScreen}) << '\n';
        wrote = true;
    }
    // A frame with only stationary touches costs no flush.
    if (wrote) out_.flush();
}

}  // namespace rt
