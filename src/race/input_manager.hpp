#pragma once
// The race's touch readings for this frame, per half of the screen: touching,
// just touched down, just lifted; and for the first touch its drag since the
// last frame and its position (screen pixels). Touches that went down on a UI
// element belong to the UI and are skipped for as long as they last.
//
// The readings are worked out once per frame, on the first question asked in
// that frame. The runtime brings its touches and the UI's up to date before
// any behaviour runs, so every reader of a frame (the cars included, whatever
// order they run in) sees the same readings of that frame's touches.
//
// When the manager first becomes active it starts with cleared readings, and
// the touch-downs of its first frame are cleared again at the end of that
// frame.

#include "foundation/scene_singleton.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace rt {
struct Touch;
}  // namespace rt

class InputManager : public Quorvane::SceneSingleton<InputManager> {
public:
    // This frame's readings of the scene's manager; false or zero without one.
    static bool LeftSideTouching();
    static bool RightSideTouching();
    static bool LeftSideTouchDown();
    static bool RightSideTouchDown();
    static bool LeftSideTouchUp();
    static bool RightSideTouchUp();
    static bool ScreenTouching() { return LeftSideTouching() || RightSideTouching(); }
    static bool ScreenTouchDown() { return LeftSideTouchDown() || RightSideTouchDown(); }
    static bool ScreenTouchUp() { return LeftSideTouchUp() || RightSideTouchUp(); }
    static rt::Vec2 DragDelta();
    static rt::Vec2 TouchPos();

    /// Registered at first access, not at creation.
    void Awake() override {}
    void Start() override;

private:
    struct SideReadings {
        bool touching = false;
        bool touchDown = false;
        bool touchUp = false;
    };

    /// The scene's manager with this frame's readings, or null.
    static const InputManager* Current();
    void ReadTouchesOncePerFrame();
    void ReadTouches();
    void ReadSide(const rt::Touch& touch, float screenWidth);
    void ClearTouchDowns();
    rt::Routine ClearFirstFrameTouchDowns();

    SideReadings left_;
    SideReadings right_;
    rt::Vec2 DragDeltaReading;
    rt::Vec2 TouchPosReading;
    int readFrame_ = -1;
};
