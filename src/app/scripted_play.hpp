#pragma once
// A run's scripted play: the --input script's touches go to the input before
// each frame, and --record writes each frame's touches after it. A script
// that cannot go on (an element not there to tap) logs why and ends the run.

#include <memory>

#include "app/game_app.hpp"
#include "platform/host/app_loop.hpp"
#include "platform/script/script_player.hpp"
#include "platform/script/touch_recorder.hpp"

class ScriptedPlay {
public:
    explicit ScriptedPlay(const GameOptions& options);

    /// False when the record file cannot be written (logged).
    bool Ready() const;
    /// True once the script stopped the run.
    bool Stopped() const { return stopped_; }
    /// The loop's hooks; they use this object, which must outlive the run.
    rt::FrameHooks Hooks();

private:
    std::unique_ptr<rt::ScriptPlayer> player_;
    std::unique_ptr<rt::TouchRecorder> recorder_;
    bool stopped_ = false;
};
