#include "screens/race_progress.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Segments 0 and 1 lead up to the grid; the race starts on segment 2.
constexpr int kGridRoadIndex = 2;
}  // namespace

float RaceProgress(int roadIndex, int finishRoadCount) {
    if (finishRoadCount <= kGridRoadIndex) return 0;  // no road laid yet
    const float progress =
        static_cast<float>(roadIndex - kGridRoadIndex) / static_cast<float>(finishRoadCount - kGridRoadIndex);
    return std::min(1.0f, progress);
}

int RoadIndexAt(float progress, int finishRoadCount) {
    if (finishRoadCount <= kGridRoadIndex) return kGridRoadIndex;
    return kGridRoadIndex + static_cast<int>(std::lround(progress * static_cast<float>(finishRoadCount - kGridRoadIndex)));
}
