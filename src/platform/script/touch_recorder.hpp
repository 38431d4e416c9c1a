#pragma once
// Writes the touches a session's frames saw as an input script (see
// input_script.hpp), so that the session can be played again: each frame's
// touches as the game read them (a finger's first frame is its "down", a
// frame it moved in a "move", its last an "up" or a "cancel"), on the
// reference screen, by the frame they were seen in. Every frame's lines are
// on disk when the frame ends, so a session that crashes keeps its touches.

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/input.hpp"

namespace rt {

class TouchRecorder {
public:
    /// Starts the file afresh; Ready() is false when it can't be written.
    explicit TouchRecorder(const std::filesystem::path& file);

    bool Ready() const { return static_cast<bool>(out_); }
    /// The touches of the frame just run (counted from 0) on a screen of this size.
    void Record(int frame, const std::vector<Touch>& touches, Vec2 screenSize);

private:
    std::ofstream out_;
};

}  // namespace rt
