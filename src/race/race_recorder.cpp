/*
 * Polls the game flow once a frame and turns what it sees into a race summary, which can be
 * written as one line of JSON. Attempts and crashes are counted by comparing this frame's state
 * with a flag kept from the last, so a state that lasts many frames counts once. When the game
 * reports the end, the ranking is copied out, the callback runs and the recorder stops looking.
 */
#include "race/race_recorder.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/car_user_data_manager.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"

namespace {

// Hundredths: 12.346 becomes 12.35.
double Rounded(double seconds) { return std::round(seconds * 100) / 100; }

const char* NameOf(AttemptEnd end) {
    switch (end) {
        case AttemptEnd::Finished:
            return "finished";
        case AttemptEnd::Crashed:
            return "crashed";
        case AttemptEnd::StoppedShort:
            return "stopped";
        case AttemptEnd::Running:
            break;
    }
    return "running";
}

const char* NameOf(CarOutcome outcome) {
    switch (outcome) {
        case CarOutcome::Finished:
            return "finished";
        case CarOutcome::Wrecked:
            return "wrecked";
        case CarOutcome::Unfinished:
            break;
    }
    return "unfinished";
}

// The segment index of the race's finish, or none without a road.
std::optional<int> FinishRoadIndex() {
    const RacingManager* race = RacingManager::Instance();
    if (!race || !race->roadCreator) return std::nullopt;
    return race->roadCreator->FinishRoadCount();
}

// The wreck test comes first, so a car wrecked beyond the finish still counts as wrecked. With the
// finish at 40, an intact car at 40 has finished and one at 39 has not; without a known finish
// none has.
CarOutcome OutcomeOf(const Car& car, std::optional<int> finish) {
    if (car.IsDeath) return CarOutcome::Wrecked;
    const bool reachedFinish = finish && car.RacingStats().RoadIndex >= *finish;
    return reachedFinish ? CarOutcome::Finished : CarOutcome::Unfinished;
}

}  // namespace

double RaceSummary::Seconds() const {
    double total = 0;
    for (const RaceAttempt& attempt : attempts) total += attempt.seconds;
    return total;
}

// Only a continue starts the race again.
int RaceSummary::Continues() const { return std::max(0, static_cast<int>(attempts.size()) - 1); }

std::string RaceSummary::ToJson() const {
    nlohmann::ordered_json line{{"level", level}};
    if (seed) line["seed"] = *seed;
    line["completed"] = completed;
    line["rank"] = rank;
    // The sum is taken before rounding, so it can differ from the sum of the printed attempts: two
    // of 10.004 s print as 10.0 each but 20.01 together.
    line["seconds"] = Rounded(Seconds());
    line["crashes"] = crashes;
    line["continues"] = Continues();
    // Set explicitly so that a race without attempts writes an empty list instead of leaving the
    // key out.
    line["attempts"] = nlohmann::ordered_json::array();
    for (const RaceAttempt& attempt : attempts) {
        line["attempts"].push_back({{"seconds", Rounded(attempt.seconds)}, {"end", NameOf(attempt.end)}});
    }
    line["field"] = nlohmann::ordered_json::array();
    for (std::size_t place = 0; place < field.size(); ++place) {
        const FieldResult& car = field[place];
        line["field"].push_back({{"place", place + 1},
                                 {"driver", car.driver},
                                 {"car", car.carId},
                                 {"player", car.isPlayer},
                                 {"result", NameOf(car.outcome)}});
    }
    return line.dump();
}

void RaceRecorder::Update() {
    const GameManager* game = GameManager::Instance();
    if (over_ || !game) return;
    FollowAttempts(*game);
    WatchPlayerCar();
    // Comes last, so the summary handed over already holds this frame's attempt and crash changes.
    if (game->IsFinished()) Finish(*game);
}

// Every start of the race, the first or the restart after a continue, opens
// an attempt; the race stopping closes it.
void RaceRecorder::FollowAttempts(const GameManager& game) {
    const bool racing = game.IsStarted();
    if (racing && !racing_) summary_.attempts.emplace_back();
    if (racing) {
        // Either the line above or an earlier frame has opened an attempt, so back() exists; the
        // opening frame already adds its delta.
        summary_.attempts.back().seconds += GetWorld().Time().DeltaTime();
        if (const CarUserDataManager* profile = CarUserDataManager::Instance()) summary_.level = profile->SelectedLevelId();
    } else if (racing_) {
        summary_.attempts.back().end = HowTheAttemptEnded(game);
    }
    racing_ = racing;
}

AttemptEnd RaceRecorder::HowTheAttemptEnded(const GameManager& game) const {
    // Checked before the wreck, so a player who finished and then hit a wall still counts as
    // finished.
    if (game.isEndRace) return AttemptEnd::Finished;
    const CarFactory* factory = CarFactory::Instance();
    const Car* player = factory ? factory->PlayerCar() : nullptr;
    return player && player->IsDeath ? AttemptEnd::Crashed : AttemptEnd::StoppedShort;
}

// A wreck stays until the restart after a continue brings a car that is whole.
void RaceRecorder::WatchPlayerCar() {
    const CarFactory* factory = CarFactory::Instance();
    const Car* player = factory ? factory->PlayerCar() : nullptr;
    const bool wrecked = player && player->IsDeath;
    if (wrecked && !playerWrecked_) ++summary_.crashes;
    playerWrecked_ = wrecked;
}

void RaceRecorder::Finish(const GameManager& game) {
    // From now on Update returns early, so the callback runs once.
    over_ = true;
    summary_.completed = game.isEndRace;
    const CarFactory* factory = CarFactory::Instance();
    const Car* player = factory ? factory->PlayerCar() : nullptr;
    // A null player could match a null reference in the ranking, hence the player test below. An
    // unranked player keeps rank 0; one found at index 2 gets rank 3.
    const auto place = std::ranges::find(game.FinalRaceResults, player, &rt::Ref<Car>::Get);
    if (player && place != game.FinalRaceResults.end()) {
        summary_.rank = static_cast<int>(place - game.FinalRaceResults.begin()) + 1;
    }
    RecordField(game);
    if (onRaceOver) onRaceOver(summary_);
}

void RaceRecorder::RecordField(const GameManager& game) {
    const std::optional<int> finish = FinishRoadIndex();
    for (const rt::Ref<Car>& ranked : game.FinalRaceResults) {
        if (const Car* car = ranked.Get()) {
            summary_.field.push_back({car->DriverName, car->CarDetails().Id, car->IsPlayer(), OutcomeOf(*car, finish)});
        }
    }
}
