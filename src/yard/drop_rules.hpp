#pragma once
// What a car dropped on the yard's board does, decided from where it was
// picked up and what its picture touched last. Two equal cars merge into the
// next car, except the last car of the car table, which has no next one and
// goes back to its slot. During the tutorial's merge step only merging and
// selling are allowed, so the player learns the merge first.

#include <optional>

namespace yard {

enum class DropOutcome { Return, Merge, Swap, Move, Sell };

struct Drop {
    int fromSlot = 0;
    int fromCarId = 0;
    /// The slot the picture touched last, if it was a slot.
    std::optional<int> toSlot;
    /// 0 when that slot is empty.
    int toCarId = 0;
    /// The picture touched the sell area last.
    bool overSellArea = false;
    /// Released off the screen, cancelled, or over another screen in front of the yard.
    bool abandoned = false;
    int guideStep = 0;
    /// The last car of the car table.
    int topCarId = 0;
};

/// The tutorial step in which the player learns to merge.
inline constexpr int kMergeGuideStep = 1;

DropOutcome DecideDrop(const Drop& drop);

}  // namespace yard
