#pragma once
// The real-time main loop around a world: starts SDL, opens the graphics
// device (a window, or headless), and each frame pumps the platform's events
// into the world, runs the world's frame and shows it. Ending the loop tells
// the world it quits and flushes the settings store.
//
// A window runs frames of real time (the world's Time cuts a stall short),
// paced by the display, or to the world's target frame rate when it sets
// one; headless runs fixed frames of the world's headless length, as fast as
// it can for a set number of frames or paced to real time until SDL reports
// a quit (Ctrl+C). A window asked for fixed frames runs those, paced to
// real time.
//
// Headless, nobody looks at a frame unless it is saved: only the screenshot's
// frame is drawn. The others run everything but the drawing (the world's and
// the UI's passes skip it), so a run plays the same with a screenshot or
// without, only far faster than real time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/event_pump.hpp"
#include "platform/render/graphics.hpp"

namespace rt {

class World;

struct AppLoopOptions {
    std::string title = "Tallomir";
    int width = 540;  // the window's (or headless output's) size in window units: portrait
    int height = 960;
    bool headless = false;
    /// In a window too, frames of the world's headless length paced to real
    /// time, so that a session plays the same again frame for frame.
    bool fixedFrames = false;
    std::optional<int> frames;                        // none: until asked to quit
    std::optional<std::filesystem::path> screenshot;  // the last frame shown, as PNG
    Color clearColor = Color::Black();                // behind whatever the world draws
};

/// What runs around each frame, given the frame's number (from 0): `before`
/// after the platform's events and before the world's frame (false ends the
/// loop there, without the frame), `after` once the frame is shown.
struct FrameHooks {
    std::function<bool(World&, int frame)> before;
    std::function<void(World&, int frame)> after;
};

class AppLoop {
public:
    /// Starts SDL and opens the device, which becomes Graphics::Current().
    explicit AppLoop(AppLoopOptions options);
    /// Closes the device and stops SDL; the world's systems (audio) must be gone by now.
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    /// False when the device could not be opened (the reason is logged).
    bool Ready() const { return graphics_ != nullptr; }
    rt::Graphics* Graphics() const { return graphics_.get(); }

    /// Runs frames until the frame count is reached or a quit is asked for,
    /// then notifies the world and flushes the settings store. The screenshot
    /// is of the last frame run: the last of the count, or the one that asked
    /// to quit. False when a screenshot was asked for and could not be saved.
    bool Run(World& world, const FrameHooks& hooks = {});
    /// Ends the loop after the current frame.
    void RequestQuit() { events_.RequestQuit(); }

private:
    bool FixedFrames() const { return options_.headless || options_.fixedFrames; }
    /// Whether the frame of that number is drawn: always in a window; headless,
    /// only the last of the count when it is saved.
    bool Looked(int frame) const;
    void DrawAfterAll(World& world);
    float NextFrameSeconds(const World& world);
    void Pace(const World& world) const;
    void WaitWhilePaused();

    AppLoopOptions options_;
    std::unique_ptr<rt::Graphics> graphics_;
    EventPump events_;
    std::uint64_t lastTick_ = 0;  // SDL performance counter at the previous frame's start
};

}  // namespace rt
