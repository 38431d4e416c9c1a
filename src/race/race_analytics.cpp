/*
 * Sends a race's start and its end as progression and design events. Both functions read the level
 * and car from the profile when called, so the selection must stay unchanged in between for the
 * two reports to match.
 */
#include "race/race_analytics.hpp"

#include "data/car_user_data_manager.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"

namespace race_analytics {

using namespace analytics_events;

void SendRaceStarted(const CarUserDataManager& profile) {
    Analytics::SendDesignEvent(kRaceStart);
    Analytics::SendProgressionEvent(rt::ProgressionStatus::Start, Level(profile.SelectedLevelId()));
    Analytics::SendDesignEvent(UseCar(profile.SelectedCarId(), kStart));
}

void SendRaceEnded(const CarUserDataManager& profile, bool completed) {
    Analytics::SendProgressionEvent(completed ? rt::ProgressionStatus::Complete : rt::ProgressionStatus::Fail,
                                    Level(profile.SelectedLevelId()));
    Analytics::SendDesignEvent(UseCar(profile.SelectedCarId(), completed ? kComplete : kFail));
}

}  // namespace race_analytics
