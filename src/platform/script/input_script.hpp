#pragma once
// Scripted play: a file of touches by frame, read before anything runs and
// written by the touch recorder. JSON Lines, one entry a line (blank lines
// are skipped), in frame order; frames count from 0, the first frame run:
//
//   {"frame": 10, "touch": "down", "id": 1, "at": [540, 960]}
//   {"frame": 14, "touch": "move", "id": 1, "at": [560, 900]}
//   {"frame": 20, "touch": "up", "id": 1, "at": [560, 900]}
//   {"frame": 30, "touch": "cancel", "id": 1}
//   {"frame": 120, "tap": "MainPanel/StartButton"}
//   {"frame": 200, "drag": ["MainPanel/Slots/0", "MainPanel/Slots/1"], "frames": 20}
//
// Points are on the reference screen (reference_screen.hpp); finger -1 is
// the mouse. A tap presses the mouse on the element's centre and lifts it
// the next frame. A drag presses on the first element's centre, moves to the
// second's over `frames` frames and lifts there the frame after. Elements
// are named by their UI paths (ui_element_path.hpp) and looked up as their
// entry's frame begins.
//
// The file comes from outside and is checked whole: JSON, the keys and their
// kinds, the ranges (frames, fingers, points on the reference screen, drag
// lengths, the file's size), the frame order, and that every finger goes
// down before it moves or lifts and lifts before it goes down again, taps
// and drags included. The first problem found refuses the script, named as
// FILE:LINE: what ("input.jsonl:3: \"frame\": expected a whole number from
// 0 to 5184000, got -2").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"

namespace rt {

inline constexpr int kLastScriptFrame = 60 * 60 * 60 * 24;  // a day of frames
inline constexpr int kLongestScriptedDrag = 60 * 60;        // a minute of frames
inline constexpr int kLowestScriptFinger = -1;              // the mouse
inline constexpr int kHighestScriptFinger = 15;
inline constexpr std::size_t kLargestScriptBytes = 16u << 20;

enum class TouchAction { Down, Move, Up, Cancel };

struct ScriptedTouch {
    TouchAction action = TouchAction::Down;
    int fingerId = 0;
    Vec2 at;  // on the reference screen; none for a cancel
};

struct ScriptedTap {
    std::string path;
};

struct ScriptedDrag {
    std::string from, to;
    int frames = 1;
};

struct ScriptEntry {
    int line = 0;  // in the file, from 1
    int frame = 0;
    std::variant<ScriptedTouch, ScriptedTap, ScriptedDrag> step;
};

struct InputScript {
    std::string file;  // as it was named, for messages
    std::vector<ScriptEntry> entries;
};

struct ScriptReading {
    std::optional<InputScript> script;
    std::string problem;  // FILE:LINE: what, when there is no script
};

/// One touch of an entry, `frameOffset` frames after the entry's own. A
/// touch of a tap or drag lands `along` the way from its first element's
/// centre (0) to its second's (1).
struct EntryTouch {
    int frameOffset = 0;
    TouchAction action = TouchAction::Down;
    int fingerId = 0;
    float along = 0;
};
/// The touches an entry makes, in order: one for a touch; two for a tap;
/// down, `frames` moves and up for a drag. Taps and drags use the mouse.
std::vector<EntryTouch> TouchesOf(const ScriptEntry& entry);

ScriptReading ReadInputScript(std::string_view text, const std::string& fileName);
/// Reads the file, refusing one that can't be read or is larger than kLargestScriptBytes.
ScriptReading ReadInputScriptFile(const std::filesystem::path& file);

/// The entry's line as the file holds it (the touch recorder writes these).
std::string ScriptLine(int frame, const ScriptedTouch& touch);

}  // namespace rt
