#pragma once
// The live ranking list of a race: one row per car, leader at the top, each
// with its rank, picture and progress bar; the player's row and bar in their
// own colours. Hidden between races: it hides itself when it first becomes
// active, the race shows it on its first ranking update and hides it at the
// finish.

#include <vector>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/math.hpp"

class Car;
class RankingIndicatorHandler;
class RoadCreator;

class RacingPanelHandler : public Quorvane::BaseBehaviour {
public:
    /// Top to bottom: row i shows rank i + 1. Rows of the panel's own tree.
    std::vector<RankingIndicatorHandler*> indicatorHandlers;
    /// Progress bar of the computer drivers.
    rt::Color progressColor{0.75f, 0.75f, 0.75f, 1};
    rt::Color playerProgressColor{1, 0.78f, 0.1f, 1};
    /// Rank text of the podium places.
    rt::Color top3RankColor{1, 0.84f, 0.2f, 1};
    rt::Color normalColor = rt::Color::White();
    /// Behind a row: the player's stands out from the others.
    rt::Color rowColor{0, 0, 0, 0.4f};
    rt::Color playerRowColor{0.48f, 0.35f, 0, 0.75f};
    /// The road the cars race on; its finish sets the bars' scale.
    rt::Ref<const RoadCreator> roadCreator;

    static constexpr int kShownCarCount = 8;
    static constexpr int kTopRankCount = 3;

    void Initialize(Car& playerCar);
    /// `orderedCars` in rank order, leader first; null entries leave their row as it was.
    void UpdateRanks(const std::vector<Car*>& orderedCars);
    void HideRacingPanel();

    void Awake() override;

private:
    void ShowCarInRow(RankingIndicatorHandler& row, int rowIndex, const Car& car, int finishRoadCount) const;
};
