/*
 * Drives the race's progress bar: Initialize shows it empty with the level labels, UpdateProgress
 * fills it from the car's road index and the road's finish count, and HideLevelPanel puts it away.
 * Missing parts are skipped.
 */
#include "screens/level_panel_handler.hpp"

#include <string>

#include "data/car_user_data_manager.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "race/car.hpp"
#include "race/race_profiler.hpp"
#include "road/road_creator.hpp"
#include "screens/race_progress.hpp"

void LevelPanelHandler::Initialize() {
    GetObject().SetActive(true);
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    // Without a profile the labels read 0 and 1.
    const int level = profile ? profile->SelectedLevelId() : 0;
    if (startText) startText->SetText(std::to_string(level));
    if (endText) endText->SetText(std::to_string(level + 1));
    if (progressImage) progressImage->SetFillAmount(0);
}

float LevelPanelHandler::UpdateProgress(const Car& car) {
    const RaceProfileScope profile(RacePart::Hud);
    const int finishRoadCount = roadCreator ? roadCreator->FinishRoadCount() : 0;
    const float progress = RaceProgress(car.RacingStats().RoadIndex, finishRoadCount);
    // With no image to fill, the caller still gets the computed progress.
    if (!progressImage) return progress;
    progressImage->SetFillAmount(progress);
    return progressImage->FillAmount();
}

void LevelPanelHandler::HideLevelPanel() { GetObject().SetActive(false); }
