#pragma once
// SDL's events turned into the world's: fingers, the primary mouse button
// (one touch, Input::kMouseFingerId), keys and typed text go to rt::Input in
// screen points (output pixels, bottom-left origin); going to the background
// or being minimised pauses the world, commits the settings store at once
// (the system may end a paused app unasked) and coming back resumes it; a new
// window size updates SystemInfo's screen size; closing asks to quit.

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace rt {

class Graphics;
class World;

class EventPump {
public:
    /// The device whose output the positions are scaled into (null: none,
    /// positions stay as SDL gives them).
    explicit EventPump(const Graphics* graphics);

    /// Handles every waiting event.
    void Pump(World& world);
    /// One event, as Pump hands each over (tests hand theirs in directly).
    void Handle(World& world, const SDL_Event& event);

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool Paused() const { return paused_; }

private:
    void SetPaused(World& world, bool paused);
    void HandleWindowEvent(World& world, const SDL_Event& event);
    void HandleFinger(World& world, const SDL_Event& event);
    void HandleMouse(World& world, const SDL_Event& event);
    void HandleKey(World& world, const SDL_Event& event);
    void UpdateScreenSize();
    int FingerIndex(std::int64_t sdlFinger, bool lifting);

    const Graphics* graphics_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    // SDL's finger ids by the small index the game sees, as a phone numbers its touches.
    std::vector<std::optional<std::int64_t>> fingers_;
};

}  // namespace rt
