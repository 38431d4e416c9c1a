#pragma once
// What a race reports to analytics: the level attempted with the car used, at
// the start, and how it ended, as its end screen opens its result (a wreck
// that is offered a continue has not failed yet). The level and car are the
// ones the profile selected for the race, so the end pairs with the start.

class CarUserDataManager;

namespace race_analytics {

/// "RaceStart", progression start "Level<n>", "UseCar<id>:Start".
void SendRaceStarted(const CarUserDataManager& profile);
/// Progression complete or fail "Level<n>", then "UseCar<id>:Complete" or ":Fail".
void SendRaceEnded(const CarUserDataManager& profile, bool completed);

}  // namespace race_analytics
