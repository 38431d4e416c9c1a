/*
 * Drains SDL's event queue before each frame and turns what it finds into touches, keys and text
 * for the world's input, pause notices, a new screen size or a quit flag that the app loop reads.
 * Handle sorts the events by type; fingers and the left mouse button both end as touches in output
 * pixels with a bottom-left origin. That conversion reads the size kept in SystemInfo, so the
 * constructor stores it before the first event can arrive. Pausing and losing focus also drop the
 * touches and the mouse press in progress.
 */
#include "platform/host/event_pump.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/render/graphics.hpp"
#include "platform/input/input.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/core/world.hpp"

namespace rt {

namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button reads as Escape
            return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_TAB: return Key::Tab;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        // HandleKey drops a key without a mapping here.
        default: return std::nullopt;
    }
}

Vec2 ScreenSize() {
    return {static_cast<float>(SystemInfo::ScreenWidth()), static_cast<float>(SystemInfo::ScreenHeight())};
}

// A window point (top-left origin, window units) as a screen point (bottom-left
// origin, output pixels); the two differ in scale on a high-DPI screen.
Vec2 ScreenPointOf(Uint32 windowId, int x, int y) {
    const Vec2 screen = ScreenSize();
    // Stays 1 when the window is gone or reports no size, which also avoids dividing by zero.
    Vec2 scale{1, 1};
    int windowWidth = 0, windowHeight = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (windowWidth > 0 && windowHeight > 0) {
        scale = {screen.x / static_cast<float>(windowWidth), screen.y / static_cast<float>(windowHeight)};
    }
    // With a 540 by 960 window and a 1080 by 1920 output the scale is 2, so a click at (100, 200)
    // becomes (200, 1920 - 400) = (200, 1520).
    return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

}  // namespace

EventPump::EventPump(const Graphics* graphics) : graphics_(graphics) { UpdateScreenSize(); }

void EventPump::Pump(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(world, event);
}

void EventPump::Handle(World& world, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only sets the flag: the rest of the queue is still handled before the loop looks at
            // it.
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(world, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(world, false); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(world, event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(world, event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(world, event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(world, event);
            break;
        case SDL_TEXTINPUT: Input::Of(world).InjectText(event.text.text); break;
        default: break;
    }
}

void EventPump::SetPaused(World& world, bool paused) {
    // One trip away can report several events, such as entering the background twice; only the
    // first change reaches the world.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Touches end before the world hears of the pause, and clearing the press keeps later
        // mouse motion from dragging a touch that was cancelled.
        Input::Of(world).CancelAllTouches();
        mouseDown_ = false;
    }
    world.NotifyPause(paused);
    // Once away, the game may be ended without another word: what it holds,
    // and what the pause itself just saved, must be on disk now, as on quit.
    if (SettingsStore* settings = SettingsStore::Current(); paused && settings) settings->Flush();
}

void EventPump::HandleWindowEvent(World& world, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(world, true); break;
        case SDL_WINDOWEVENT_RESTORED: SetPaused(world, false); break;
        // Losing focus ends touches but does not pause the world.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::Of(world).CancelAllTouches();
            mouseDown_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        default: break;
    }
}

void EventPump::HandleFinger(World& world, const SDL_Event& event) {
    const bool lifting = event.type == SDL_FINGERUP;
    const Vec2 screen = ScreenSize();
    // SDL gives window fingers as fractions from the top left: (0.25, 0.25) on 1080 by 1920
    // becomes (270, 1440).
    const Vec2 point{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
    Input::Of(world).InjectTouch(FingerIndex(event.tfinger.fingerId, lifting), point, !lifting);
}

void EventPump::HandleMouse(World& world, const SDL_Event& event) {
    // Touches arrive as fingers already; SDL's mouse copies of them would count twice.
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only while the left button is held, since a hovering mouse touches
        // nothing.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        Input::Of(world).InjectTouch(Input::kMouseFingerId,
                                     ScreenPointOf(event.motion.windowID, event.motion.x, event.motion.y), true);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
    Input::Of(world).InjectTouch(Input::kMouseFingerId,
                                 ScreenPointOf(event.button.windowID, event.button.x, event.button.y), mouseDown_);
}

void EventPump::HandleKey(World& world, const SDL_Event& event) {
    // Holding a key makes SDL repeat its key-down; only the first press is passed on.
    if (event.key.repeat) return;
    if (std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
        Input::Of(world).InjectKey(*key, event.type == SDL_KEYDOWN);
    }
}

void EventPump::UpdateScreenSize() {
    // The device is null when it could not be opened; the stored size is then left alone.
    if (graphics_) SystemInfo::SetScreenSize(graphics_->OutputWidth(), graphics_->OutputHeight());
}

// Gives SDL's arbitrary finger ids small indices that hold from touch to lift. If A and B hold 0
// and 1 and A lifts, the next finger C takes 0 while B keeps 1. A lift from an unknown finger
// takes a slot and frees it at once.
int EventPump::FingerIndex(std::int64_t sdlFinger, bool lifting) {
    auto held = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (held == fingers_.end()) {
        held = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
        // Grows only when no slot is free; insert returns the new slot's position, as the old
        // iterator may no longer be valid.
        if (held == fingers_.end()) held = fingers_.insert(fingers_.end(), std::nullopt);
        *held = sdlFinger;
    }
    const int index = static_cast<int>(held - fingers_.begin());
    // The slot is emptied, not erased, because erasing would shift the indices of fingers still
    // down.
    if (lifting) *held = std::nullopt;
    return index;
}

}  // namespace rt
