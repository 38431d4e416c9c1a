// An input script as --input reads it, whatever a hand-edited or damaged
// file holds: it is read whole or refused with a problem naming the file and
// the line. A script that is read holds only what can be played (frames in
// order and in range, known fingers, points on the reference screen), and
// its touches, written as the recorder writes them, read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/script/input_script.hpp"
#include "platform/ui/reference_screen.hpp"

namespace {

constexpr const char* kFile = "fuzzed.jsonl";

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckTouch(const rt::ScriptedTouch& touch) {
    Check(touch.fingerId >= rt::kLowestScriptFinger && touch.fingerId <= rt::kHighestScriptFinger);
    Check(touch.action == rt::TouchAction::Cancel || rt::OnReferenceScreen(touch.at));
}

// The recorder's line of a touch reads back as a touch that writes the same
// line (after a line putting its finger down, if it needs one).
void CheckWrittenBack(int frame, const rt::ScriptedTouch& touch) {
    const std::string line = rt::ScriptLine(frame, touch);
    std::string text;
    if (touch.action != rt::TouchAction::Down) {
        text = rt::ScriptLine(frame, {rt::TouchAction::Down, touch.fingerId, touch.at}) + "\n";
    }
    const rt::ScriptReading reading = rt::ReadInputScript(text + line, kFile);
    Check(reading.script.has_value());
    const auto& read = std::get<rt::ScriptedTouch>(reading.script->entries.back().step);
    Check(rt::ScriptLine(frame, read) == line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rt::ScriptReading reading = rt::ReadInputScript(text, kFile);
    if (!reading.script) {
        Check(reading.problem.starts_with(std::string(kFile) + ":"));  // refused, saying where
        return 0;
    }
    int previousFrame = 0;
    for (const rt::ScriptEntry& entry : reading.script->entries) {
        Check(entry.frame >= previousFrame && entry.frame <= rt::kLastScriptFrame && entry.line >= 1);
        previousFrame = entry.frame;
        if (const auto* touch = std::get_if<rt::ScriptedTouch>(&entry.step)) {
            CheckTouch(*touch);
            CheckWrittenBack(entry.frame, *touch);
        }
        if (const auto* drag = std::get_if<rt::ScriptedDrag>(&entry.step)) {
            Check(drag->frames >= 1 && drag->frames <= rt::kLongestScriptedDrag);
        }
    }
    return 0;
}
