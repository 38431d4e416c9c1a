/*
 * Keeps the race's ranking list up to date. The panel hides itself on waking and Initialize shows
 * it; UpdateRanks then takes cars already sorted by place, gives row i the car at index i and
 * hides the rows beyond the last car shown.
 */
#include "screens/racing_panel_handler.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "race/car.hpp"
#include "race/race_profiler.hpp"
#include "road/road_creator.hpp"
#include "screens/race_progress.hpp"
#include "screens/ranking_indicator_handler.hpp"

void RacingPanelHandler::Awake() { GetObject().SetActive(false); }

void RacingPanelHandler::Initialize(Car& /*playerCar*/) { GetObject().SetActive(true); }

void RacingPanelHandler::HideRacingPanel() { GetObject().SetActive(false); }

void RacingPanelHandler::UpdateRanks(const std::vector<Car*>& orderedCars) {
    const RaceProfileScope profile(RacePart::Hud);
    const int shownCars = std::min(kShownCarCount, static_cast<int>(orderedCars.size()));
    // Without a road the count is 0, for which RaceProgress returns 0.
    const int finishRoadCount = roadCreator ? roadCreator->FinishRoadCount() : 0;
    for (int i = 0; i < static_cast<int>(indicatorHandlers.size()); ++i) {
        RankingIndicatorHandler* row = indicatorHandlers[static_cast<std::size_t>(i)];
        if (!row) continue;
        if (i >= shownCars) {
            row->GetObject().SetActive(false);
        } else if (const Car* car = orderedCars[static_cast<std::size_t>(i)]) {
            ShowCarInRow(*row, i, *car, finishRoadCount);
        }
    }
}

void RacingPanelHandler::ShowCarInRow(RankingIndicatorHandler& row, int rowIndex, const Car& car,
                                      int finishRoadCount) const {
    // Needed at each update, because an earlier one with fewer cars may have hidden the row.
    row.GetObject().SetActive(true);
    const bool isPlayer = car.IsPlayer();
    // The rank colour goes by the row, the bar and row colours by whose car it is: a player in row
    // 0 shows rank 1 in top3RankColor with the player's own bar and row colours.
    row.UpdateRanking(rowIndex + 1, rowIndex < kTopRankCount ? top3RankColor : normalColor, car.CarSprite(),
                      RaceProgress(car.RacingStats().RoadIndex, finishRoadCount),
                      isPlayer ? playerProgressColor : progressColor, isPlayer ? playerRowColor : rowColor);
}
