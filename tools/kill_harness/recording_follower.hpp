#pragma once
// How far a run of the game has come, as the recording of its touches
// (--record) shows it while the game writes it: each frame with a touch is a
// line, flushed as the frame ends. Each call reads only what was added since
// the last, and a line the game is still writing counts once it is whole.

#include <cstddef>
#include <filesystem>
#include <string>

namespace kill_harness {

class RecordingFollower {
public:
    explicit RecordingFollower(std::filesystem::path recording) : recording_(std::move(recording)) {}

    /// The last frame the recording has reached, or -1 before any.
    int LastFrame();

private:
    std::filesystem::path recording_;
    std::size_t read_ = 0;
    std::string partial_;
    int lastFrame_ = -1;
};

}  // namespace kill_harness
