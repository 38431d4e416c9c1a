#pragma once
// A world with a screen of a chosen size (SystemInfo's, put back afterwards)
// and a canvas on it, with helpers that build elements and touch them a
// frame at a time. Elements are placed in canvas units from the centre of
// their parent.

#include <string>

#include "platform/ui/canvas.hpp"
#include "platform/render/graphics.hpp"
#include "platform/ui/image.hpp"
#include "platform/input/input.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/system/system_info.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/core/world.hpp"

namespace rt::testing {

class ScopedScreenSize {
public:
    explicit ScopedScreenSize(Vec2 size)
        : previousWidth_(SystemInfo::ScreenWidth()), previousHeight_(SystemInfo::ScreenHeight()) {
        SystemInfo::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    ~ScopedScreenSize() { SystemInfo::SetScreenSize(previousWidth_, previousHeight_); }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    int previousWidth_, previousHeight_;
};

class UiScene {
public:
    explicit UiScene(Vec2 screen = {1080, 1920}) : screenSize(screen) {}

    ScopedScreenSize screenSize;  // first: the canvas fits the screen as soon as it exists
    World world;
    Input& input = Input::Of(world);
    UiSystem& ui = UiSystem::Of(world);
    Object& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    /// An element with a rect, pinned at its parent's centre (the canvas by default).
    Object& Element(const std::string& name, Vec2 position, Vec2 size, Object* parent = nullptr) {
        Object& object = world.CreateObject(name, parent ? parent : &canvasObject);
        RectTransform& rect = RectTransform::Of(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    /// An element with a plain image, which catches touches.
    Image& Panel(const std::string& name, Vec2 position, Vec2 size, Object* parent = nullptr) {
        return Element(name, position, size, parent).AddComponent<Image>();
    }

    /// A canvas point (from the centre) as a screen point.
    Vec2 Screen(Vec2 canvasPoint) const { return canvasObject.TransformPoint(canvasPoint).xy(); }

    // One frame each; positions are canvas points.
    void Press(Vec2 at, int finger = 1) { Touch(at, true, finger); }
    void MoveTo(Vec2 at, int finger = 1) { Touch(at, true, finger); }
    void Release(Vec2 at, int finger = 1) { Touch(at, false, finger); }
    void Tap(Vec2 at, int finger = 1) {
        Press(at, finger);
        Release(at, finger);
    }
    void Frame() { world.RunFrames(1); }

private:
    void Touch(Vec2 at, bool down, int finger) {
        input.InjectTouch(finger, Screen(at), down);
        Frame();
    }
};

}  // namespace rt::testing
