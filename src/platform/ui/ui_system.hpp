#pragma once
// The world's UI: its canvases, the touches on them and their drawing.
//
// Each frame starts with the input (rt::Input) and then the UI: the UI
// system is only ever added after the input (Of installs the input first,
// and the constructor takes it), and systems begin their frame in the order
// they were added. So in its BeginFrame the UI sees this frame's touches,
// fits the canvases to the screen and sends the pointer events, all before
// any behaviour's Update, which can then ask whether a touch belongs to the
// UI. In RenderOverlay, after the world is drawn, it draws the canvases by
// sorting order with Graphics::Current(); without a device it draws nothing.
//
// The screen is Graphics::Current()'s output, or SystemInfo's screen size
// when there is no device (simulations and tests).

#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_pointer_dispatcher.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class Canvas;
class Graphic;
class Input;
class Object;
class World;

class UiSystem : public WorldSystem {
public:
    /// The world's UI system, added on first use (after the world's input).
    static UiSystem& Of(World& world);
    explicit UiSystem(Input& input);

    Vec2 ScreenSize() const;

    /// True for a touch that went down on a UI element, for its whole life:
    /// such touches are the UI's, and the game's own touch controls skip them.
    bool IsPointerOverUI(int fingerId) const { return pointers_.StartedOverUi(fingerId); }
    /// The element a touch went down on (see PointerDispatcher).
    Object* PressedElement(int fingerId) const { return pointers_.PressedElement(fingerId); }
    /// The top-most graphic catching touches at a screen point, over all canvases.
    Graphic* Raycast(Vec2 screenPoint) const;

    float DragThreshold() const { return pointers_.DragThreshold(); }
    void SetDragThreshold(float pixels) { pointers_.SetDragThreshold(pixels); }

    /// The root canvases in draw order.
    std::vector<Canvas*> Canvases() const;
    // Canvases sign themselves in while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void BeginFrame(World& world) override;
    void RenderOverlay(World& world) override;

private:
    void FitCanvases(const std::vector<Canvas*>& canvases) const;

    Input& input_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    PointerDispatcher pointers_;
};

}  // namespace rt
