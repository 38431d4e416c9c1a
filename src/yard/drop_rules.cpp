/*
 * Tests run in order of precedence: abandoned first, then the sell area, then the slots.
 */
#include "yard/drop_rules.hpp"

namespace yard {

DropOutcome DecideDrop(const Drop& drop) {
    if (drop.abandoned) return DropOutcome::Return;
    if (drop.overSellArea) return DropOutcome::Sell;
    if (!drop.toSlot || *drop.toSlot == drop.fromSlot) return DropOutcome::Return;
    const bool learningToMerge = drop.guideStep == kMergeGuideStep;
    if (drop.toCarId == drop.fromCarId) {
        // With top car 30, two 29s merge, while two 30s return.
        return drop.fromCarId >= drop.topCarId ? DropOutcome::Return : DropOutcome::Merge;
    }
    if (learningToMerge) return DropOutcome::Return;
    return drop.toCarId == 0 ? DropOutcome::Move : DropOutcome::Swap;
}

}  // namespace yard
