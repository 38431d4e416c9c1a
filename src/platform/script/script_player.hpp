#pragma once
// Plays an input script into a world's input, frame by frame, as fingers
// would: before a frame runs, the player gives rt::Input that frame's
// touches, so the frame sees them as it would a finger's. The elements of a
// tap or drag are looked up as its frame begins, on what the last frame
// left on screen; one that is not there or cannot be hit stops the play
// with a problem naming the entry, the frame and the element.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/script/input_script.hpp"

namespace rt {

class World;

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    /// Gives the input the touches of the frame about to run (counted from
    /// 0). False once the script cannot go on; Problem() says why.
    bool BeforeFrame(World& world, int frame);
    /// FILE:LINE: frame N: what stopped the play; empty while it goes on.
    const std::string& Problem() const { return problem_; }

private:
    struct Pending {
        int frame = 0;
        int line = 0;
        TouchAction action = TouchAction::Down;
        int fingerId = 0;
        Vec2 screenPoint;
    };

    bool Start(World& world, const ScriptEntry& entry);
    std::optional<Vec2> CentreOfElement(World& world, const ScriptEntry& entry, const std::string& path,
                                        bool mustBeHittable);
    /// Gives the entry's first touch now and keeps its later ones for their frames.
    void Play(World& world, const ScriptEntry& entry, Vec2 from, Vec2 to);
    static void Give(World& world, const Pending& touch);

    InputScript script_;
    std::size_t next_ = 0;          // the first entry not started yet
    std::vector<Pending> pending_;  // the later touches of started taps and drags, in the order they are given
    std::string problem_;
};

}  // namespace rt
