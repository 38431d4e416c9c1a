/*
 * Waits for the data tables, checks the request, then selects the level and car in the profile and
 * starts the race; a failed check goes to the log and the callback, and nothing is started.
 */
#include "race/race_starter.hpp"

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/system/log.hpp"
#include "race/game_manager.hpp"
#include "race/level_and_car_check.hpp"
#include "race/race_analytics.hpp"
#include "race/racing_manager.hpp"
#include "services/sound_manager.hpp"

void RaceStarter::Start() { StartRoutine(StartWhenTablesAreIn()); }

rt::Routine RaceStarter::StartWhenTablesAreIn() {
    co_await rt::WaitUntil{[] {
        const DataManager* data = DataManager::Instance();
        return data && data->init();
    }};
    if (const std::optional<std::string> problem = Problem()) {
        rt::Log::Error("Race: " + *problem);
        if (onCannotStart) onCannotStart(*problem);
        co_return;
    }
    CarUserDataManager& profile = *CarUserDataManager::Instance();
    profile.SetSelectedLevelId(level);
    if (carId) profile.SetSelectedCarId(*carId);
    SoundManager::PauseMusic();
    // The road and field are rebuilt from the profile's selection, so both ids are set before
    // this.
    RacingManager::Instance()->RefreshRace();
    GameManager::Instance()->StartGame();
    race_analytics::SendRaceStarted(profile);
}

// Dereferences the data manager unchecked, so it may run only after the wait has found one.
std::optional<std::string> RaceStarter::Problem() const {
    if (std::optional<std::string> missing = MissingLevelOrCar(*DataManager::Instance(), level, carId)) return missing;
    if (!CarUserDataManager::Instance() || !RacingManager::Instance() || !GameManager::Instance()) {
        return std::string("the scene has no race");
    }
    return std::nullopt;
}
