/*
 * Wraps an optional script player and an optional touch recorder as hooks for the frame loop; each
 * exists only if its option was given.
 */
#include "app/scripted_play.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/ui_system.hpp"

ScriptedPlay::ScriptedPlay(const GameOptions& options) {
    if (options.input) player_ = std::make_unique<rt::ScriptPlayer>(*options.input);
    if (options.record) recorder_ = std::make_unique<rt::TouchRecorder>(*options.record);
}

bool ScriptedPlay::Ready() const {
    // With no recorder there is nothing to write, so the run counts as ready.
    if (!recorder_ || recorder_->Ready()) return true;
    rt::Log::Error("Cannot write the record of the touches");
    return false;
}

// A hook stays empty when its player or recorder is missing. Both lambdas capture this object by
// pointer.
rt::FrameHooks ScriptedPlay::Hooks() {
    rt::FrameHooks hooks;
    if (player_) {
        hooks.before = [this](rt::World& world, int frame) {
            if (player_->BeforeFrame(world, frame)) return true;
            rt::Log::Error(player_->Problem());
            // Set before returning false, so that after the loop Stopped() tells a failed script
            // from a normal end.
            stopped_ = true;
            return false;
        };
    }
    if (recorder_) {
        hooks.after = [this](rt::World& world, int frame) {
            recorder_->Record(frame, rt::Input::Of(world).Touches(), rt::UiSystem::Of(world).ScreenSize());
        };
    }
    return hooks;
}
