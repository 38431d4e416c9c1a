/*
 * Runs the start countdown: OnEnable clears the label and starts Count, which waits for each beat
 * in turn and hands its text to ShowBeat. The waits are measured from the moment of showing, not
 * from the beat before, so a late frame delays one beat without pushing back the rest. The display
 * is built inactive with its label already set, and activating it is what starts the count.
 */
#include "screens/countdown_display.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "race/countdown_schedule.hpp"
#include "screens/code_ui.hpp"

namespace {

constexpr int kSortingOrder = 20;
// One entry more than kBeats, because Count runs up to and including that index and ends on GO. A
// larger kBeats would leave null entries at the end.
constexpr const char* kBeats[CountdownSchedule::kBeats + 1] = {"3", "2", "1", "GO"};

}  // namespace

void CountdownDisplay::OnEnable() {
    if (label) label->SetText("");
    StartRoutine(Count());
}

rt::Routine CountdownDisplay::Count() {
    const double shownAt = GetWorld().Time().TimeSinceStart();
    for (int beat = 0; beat <= CountdownSchedule::kBeats; ++beat) {
        co_await CountdownSchedule::Until(GetWorld(), shownAt + CountdownSchedule::BeatAt(beat));
        ShowBeat(kBeats[beat]);
    }
}

void CountdownDisplay::ShowBeat(const char* text) {
    if (!label) return;
    label->SetText(text);
    rt::Object& shown = label->GetObject();
    // The new text jumps to 1.3 times its size, and the tween then brings it back to normal.
    shown.SetLocalScale(rt::Vec3::One() * kPopScale);
    rt::Tweens::Of(GetWorld()).ScaleTo(shown, rt::Vec3::One(), kPopSeconds,
                                       {.name = "CountdownPop", .ease = rt::Ease::EaseOutBack});
}

CountdownDisplay& BuildCountdownDisplay(rt::World& world) {
    rt::Object& root = code_ui::Overlay(world, "CountDown", kSortingOrder);
    root.SetActive(false);
    auto& display = root.AddComponent<CountdownDisplay>();
    // High over the road ahead, clear of the grid and its names.
    display.label = &code_ui::Label(root, "Beat", {0, 560}, {800, 300}, 220);
    return display;
}
