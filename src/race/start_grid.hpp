#pragma once
// Where the field lines up: the places of the start grid and the road
// segment it stands on. The table check holds the levels to the same numbers,
// so a level never asks for more cars than the grid holds or turns before the
// cars have left it.

namespace start_grid {
/// Slot 0 is the player's; the others take the computer cars.
inline constexpr int kSlotCount = 9;
/// The road creator's road index of the segment the player's car starts on.
/// The grid reaches back over the segments before it.
inline constexpr int kRoadIndex = 2;
}  // namespace start_grid
