#pragma once
// How far along the road a car is, as the race HUD shows it: the share of
// the segments between the start straight and the finish that the car has
// entered. The first two segments are the starting grid, so a car on them
// shows nothing yet; a car past the finish shows a full bar.

/// 0 on the grid, 1 at or past the finish segment; below 0 before the grid.
/// Levels put the finish after the third segment; without such a finish
/// (no road yet) it is 0.
float RaceProgress(int roadIndex, int finishRoadCount);

/// The segment at that share (0 to 1) of the road: RaceProgress's inverse, to
/// the nearest segment. Without a finish past the grid, the grid's segment.
int RoadIndexAt(float progress, int finishRoadCount);
