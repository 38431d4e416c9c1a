#pragma once
// Touches, the mouse and keys, as the game reads them each frame. Screen
// points are in pixels with the origin at the bottom-left corner and y up
// (the window's pixels, not the 1080 × 1920 reference canvas).
//
// On desktop the primary mouse button is one touch (finger id kMouseFingerId).
// Touches can also be given to the input layer directly (InjectTouch): the
// autopilot and tests play through it exactly as a finger would.

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the game and its tools read.
enum class Key { Escape, Space, Return, Backspace, Left, Right, Up, Down, Tab, F1, F2, Count };

class Input : public WorldSystem {
public:
    static constexpr int kMouseFingerId = -1;

    /// The world's input system, added on first use.
    static Input& Of(World& world);

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
    /// Text typed this frame (UTF-8), for input fields.
    const std::string& TextTyped() const { return textTyped_; }

    // Feeding the layer: the platform's event pump, the autopilot and tests.
    /// A finger goes down, moves or lifts at a screen point; the phases of the
    /// next frame follow from it (Began, then Moved or Stationary, Ended once).
    void InjectTouch(int fingerId, Vec2 position, bool down);
    void InjectKey(Key key, bool down);
    void InjectText(const std::string& utf8);
    /// Ends every touch (the window lost focus, say).
    void CancelAllTouches();
    /// Ends one finger's touch without a lift: it reports Canceled, as a touch the system took away.
    void CancelTouch(int fingerId);

    /// Starts the frame: this frame's phases from what was fed since the last one.
    void BeginFrame(World& world) override;

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    struct Finger {
        int id = 0;
        Vec2 position;
        Vec2 lastPosition;
        bool down = false;
        bool began = false;  // went down since the last frame
        bool ended = false;  // lifted since the last frame
        bool canceled = false;
        bool finished = false;  // its Ended or Canceled phase has been reported
    };
    Finger& FingerOf(int id);
    static void Cancel(Finger& finger);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyPressedSinceFrame_{};
    std::string textTyped_;
    std::string textPending_;
};

}  // namespace rt
