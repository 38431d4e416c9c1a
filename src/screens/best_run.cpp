/*
 * Packs a run's level and progress into one number for the profile's high score, and unpacks that
 * number to find where on the selected level the best run ended.
 */
#include "screens/best_run.hpp"

#include "data/car_user_data_manager.hpp"
#include "screens/race_progress.hpp"

float RunScore(int levelId, float progress, int pointsPerLevel) {
    return (static_cast<float>(levelId - 1) + progress) * static_cast<float>(pointsPerLevel);
}

std::optional<float> BestRunProgressOn(int levelId, float highScore, int pointsPerLevel) {
    // With 100 points a level, 250 gives 0.5 on level 3. On level 2 it gives 1.5 and on level 4
    // -0.5, both refused below.
    const float progress = highScore / static_cast<float>(pointsPerLevel) - static_cast<float>(levelId - 1);
    // Written so that a stored score that is not a number, or infinite, fails both.
    if (progress > 0 && progress < 1) return progress;
    return std::nullopt;
}

void KeepRun(float progress) {
    if (CarUserDataManager* profile = CarUserDataManager::Instance()) {
        profile->AddNewScore(RunScore(profile->SelectedLevelId(), progress, profile->PointPerLevel));
    }
}

std::optional<int> BestRunRoadIndex(int finishRoadCount) {
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    if (!profile) return std::nullopt;
    const std::optional<float> progress =
        BestRunProgressOn(profile->SelectedLevelId(), profile->HighScore(), profile->PointPerLevel);
    if (!progress) return std::nullopt;
    return RoadIndexAt(*progress, finishRoadCount);
}
