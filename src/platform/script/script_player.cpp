/*
 * Feeds a checked script into a world's input, one frame at a time. BeforeFrame first gives the
 * touches left over from earlier entries, then starts the entries now due. Starting one resolves
 * its points to screen positions, gives its first touch at once and queues the others. A missing
 * or unusable element sets the problem, after which every call returns false.
 */
#include "platform/script/script_player.hpp"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/reference_screen.hpp"
#include "platform/ui/ui_element_path.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_tree.hpp"

namespace rt {

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

bool ScriptPlayer::BeforeFrame(World& world, int frame) {
    // A stopped play stays stopped, and the queued touches are no longer given.
    if (!problem_.empty()) return false;
    // The later touches of earlier entries first, as the script was checked.
    const auto due = std::find_if(pending_.begin(), pending_.end(), [frame](const Pending& p) { return p.frame > frame; });
    for (auto touch = pending_.begin(); touch != due; ++touch) Give(world, *touch);
    // Erased before any entry starts, because Play adds to the same queue.
    pending_.erase(pending_.begin(), due);
    for (; next_ < script_.entries.size() && script_.entries[next_].frame <= frame; ++next_) {
        if (!Start(world, script_.entries[next_])) return false;
    }
    return true;
}

bool ScriptPlayer::Start(World& world, const ScriptEntry& entry) {
    if (const auto* touch = std::get_if<ScriptedTouch>(&entry.step)) {
        const Vec2 point = ScreenPointOf(touch->at, UiSystem::Of(world).ScreenSize());
        Play(world, entry, point, point);
        return true;
    }
    const auto* tap = std::get_if<ScriptedTap>(&entry.step);
    const std::string& fromPath = tap ? tap->path : std::get<ScriptedDrag>(entry.step).from;
    // Both ends are found before anything is pressed, so a drag with a missing far end gives no
    // touch at all.
    const std::optional<Vec2> from = CentreOfElement(world, entry, fromPath, true);
    if (!from) return false;
    const std::optional<Vec2> to = tap ? from : CentreOfElement(world, entry, std::get<ScriptedDrag>(entry.step).to, false);
    if (!to) return false;
    Play(world, entry, *from, *to);
    return true;
}

// A drag's far end need only be shown: the dragged thing itself may cover it.
std::optional<Vec2> ScriptPlayer::CentreOfElement(World& world, const ScriptEntry& entry, const std::string& path,
                                                  bool mustBeHittable) {
    const UiSystem& ui = UiSystem::Of(world);
    const Object* element = FindByPath(ui, path);
    std::optional<std::string> why;
    if (!element) {
        why = "is not on screen";
    } else if (mustBeHittable) {
        why = WhyNotHittable(ui, *element);
    } else if (!element->ActiveInHierarchy()) {
        why = "is not shown";
    }
    if (!why) return ScreenCentreOf(*element);
    problem_ = fmt::format("{}:{}: frame {}: the element \"{}\" {}", script_.file, entry.line, entry.frame, path, *why);
    return std::nullopt;
}

void ScriptPlayer::Play(World& world, const ScriptEntry& entry, Vec2 from, Vec2 to) {
    for (const EntryTouch& touch : TouchesOf(entry)) {
        // Positions are fixed now, even if the element moves later. A drag on frame 10 from x 100
        // to 300 over 4 frames moves to 150, 200, 250 and 300 on frames 11 to 14 and lifts on 15.
        const Pending given{entry.frame + touch.frameOffset, entry.line, touch.action, touch.fingerId,
                            from + (to - from) * touch.along};
        if (touch.frameOffset == 0) {
            // This frame's queue has already been given, so a queued first touch would come a
            // frame late.
            Give(world, given);
        } else {
            pending_.push_back(given);
        }
    }
    // Entries may overlap, so the queue is put back in order of frame, then line, as FingerCheck
    // assumed.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return std::tie(a.frame, a.line) < std::tie(b.frame, b.line);
    });
}

void ScriptPlayer::Give(World& world, const Pending& touch) {
    Input& input = Input::Of(world);
    if (touch.action == TouchAction::Cancel) {
        input.CancelTouch(touch.fingerId);
    } else {
        // Down and move are both given as pressed; only a lift clears the flag.
        input.InjectTouch(touch.fingerId, touch.screenPoint, touch.action != TouchAction::Up);
    }
}

}  // namespace rt
