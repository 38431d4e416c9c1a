/*
 * Sorts the frame's touches into left and right readings and answers the static questions from
 * them. Each question goes through Current(), which reads the touches if this frame has not been
 * read yet and otherwise returns what is stored. readFrame_ is what keeps the answers the same
 * throughout a frame.
 */
#include "race/input_manager.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/core/world.hpp"

namespace {

bool IsLift(rt::TouchPhase phase) { return phase == rt::TouchPhase::Ended || phase == rt::TouchPhase::Canceled; }

}  // namespace

bool InputManager::LeftSideTouching() { return Current() && Current()->left_.touching; }
bool InputManager::RightSideTouching() { return Current() && Current()->right_.touching; }
bool InputManager::LeftSideTouchDown() { return Current() && Current()->left_.touchDown; }
bool InputManager::RightSideTouchDown() { return Current() && Current()->right_.touchDown; }
bool InputManager::LeftSideTouchUp() { return Current() && Current()->left_.touchUp; }
bool InputManager::RightSideTouchUp() { return Current() && Current()->right_.touchUp; }
rt::Vec2 InputManager::DragDelta() { return Current() ? Current()->DragDeltaReading : rt::Vec2{}; }
rt::Vec2 InputManager::TouchPos() { return Current() ? Current()->TouchPosReading : rt::Vec2{}; }

const InputManager* InputManager::Current() {
    InputManager* manager = Instance();
    if (manager) manager->ReadTouchesOncePerFrame();
    return manager;
}

void InputManager::Start() {
    for (SideReadings* side : {&left_, &right_}) {
        side->touching = false;
        side->touchDown = false;
    }
    StartRoutine(ClearFirstFrameTouchDowns());
}

// Reading before clearing matters: it marks the frame as read, so a later question in the same
// frame cannot bring the touch-downs back.
rt::Routine InputManager::ClearFirstFrameTouchDowns() {
    co_await rt::EndOfFrame{};
    // Whatever this frame read stays read: only its touch-downs go.
    ReadTouchesOncePerFrame();
    ClearTouchDowns();
}

void InputManager::ClearTouchDowns() {
    left_.touchDown = false;
    right_.touchDown = false;
}

void InputManager::ReadTouchesOncePerFrame() {
    const int frame = GetWorld().Time().FrameCount();
    if (readFrame_ == frame) return;
    readFrame_ = frame;
    ReadTouches();
}

void InputManager::ReadTouches() {
    // Everything is cleared first, so a touch-down or lift lasts one frame and a frame without
    // touches reads as untouched.
    left_ = {};
    right_ = {};
    DragDeltaReading = {};
    TouchPosReading = {};
    rt::World& world = GetWorld();
    const rt::UiSystem& ui = rt::UiSystem::Of(world);
    const float screenWidth = ui.ScreenSize().x;
    const auto& touches = rt::Input::Of(world).Touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const rt::Touch& touch = touches[i];
        if (ui.IsPointerOverUI(touch.fingerId)) continue;
        ReadSide(touch, screenWidth);
        // Only the first touch in the list gives drag and position. If it belongs to the UI, both
        // stay zero even when a second touch is on the road.
        if (i != 0) continue;
        if (touch.phase == rt::TouchPhase::Moved || IsLift(touch.phase)) DragDeltaReading = touch.deltaPosition;
        TouchPosReading = touch.position;
    }
}

// A later touch on the same half overwrites an earlier one's readings.
void InputManager::ReadSide(const rt::Touch& touch, float screenWidth) {
    // The exact middle counts as left: 540 of 1080 pixels gives 0.5, which is not above 0.5.
    SideReadings& side = touch.position.x / screenWidth > 0.5f ? right_ : left_;
    side.touchDown = touch.phase == rt::TouchPhase::Began;
    side.touchUp = IsLift(touch.phase);
    // A new touch reads as touching and touched down at once; a lifted one is no longer touching
    // in the frame of its lift.
    side.touching = !side.touchUp;
}
