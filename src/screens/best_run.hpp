#pragma once
// The player's best run, as the profile keeps it in its one high score. A
// run scores the levels before the one it raced, PointPerLevel points each,
// plus the share of its own level's road it covered, measured as the HUD
// measures progress (the segments entered between the grid and the finish).
// A finished level is thus worth its full points, the score grows only as the
// player gets further into the game, and the score tells on which level, and
// how far along it, the best run ended.

#include <optional>

/// `levelId` counts from 1; `progress` is 0 on the grid and 1 at the finish.
float RunScore(int levelId, float progress, int pointsPerLevel);

/// How far along level `levelId` the best run got, when it ended on that
/// level between the grid and the finish; none when it ended on another
/// level or finished this one, or when the stored score is no number at all.
std::optional<float> BestRunProgressOn(int levelId, float highScore, int pointsPerLevel);

// The selected level's runs, through the profile; without one, nothing.
/// A run that ended with this progress; the profile keeps it when it is the best.
void KeepRun(float progress);
/// The furthest segment (road index) the best run entered, when that run
/// ended on the selected level.
std::optional<int> BestRunRoadIndex(int finishRoadCount);
