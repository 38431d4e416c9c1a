#include "race/race_recorder.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/car_user_data_manager.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"

std::string RaceSummary::ToJson() const {
    const double roundedSeconds = std::round(seconds * 100) / 100;
    return nlohmann::ordered_json{{"level", level},
                                  {"completed", completed},
                                  {"rank", rank},
                                  {"seconds", roundedSeconds},
                                  {"crashes", crashes}}
        .dump();
}

void RaceRecorder::Update() {
    const GameManager* game = GameManager::Instance();
    if (over_ || !game) return;
    if (game->IsStarted()) {
        summary_.seconds += GetWorld().Time().DeltaTime();
        if (const CarUserDataManager* profile = CarUserDataManager::Instance()) summary_.level = profile->SelectedLevelId();
    }
    WatchPlayerCar();
    if (game->IsFinished()) Finish();
}

// A wreck stays until the restart after a continue brings a car that is whole.
void RaceRecorder::WatchPlayerCar() {
    const CarFactory* factory = CarFactory::Instance();
    const Car* player = factory ? factory->PlayerCar() : nullptr;
    const bool wrecked = player && player->IsDeath;
    if (wrecked && !playerWrecked_) ++summary_.crashes;
    playerWrecked_ = wrecked;
}

void RaceRecorder::Finish() {
    over_ = true;
    const GameManager& game = *GameManager::Instance();
    summary_.completed = game.isEndRace;
    const CarFactory* factory = CarFactory::Instance();
    const Car* player = factory ? factory->PlayerCar() : nullptr;
    const auto place = std::ranges::find(game.FinalRaceResults, player, &rt::Ref<Car>::Get);
    if (player && place != game.FinalRaceResults.end()) {
        summary_.rank = static_cast<int>(place - game.FinalRaceResults.begin()) + 1;
    }
    if (onRaceOver) onRaceOver(summary_);
}
