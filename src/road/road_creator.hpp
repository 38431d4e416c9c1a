#pragma once
// Lays out the road of the selected level: one pooled segment per entry of
// the level's road list, each at the end point of the one before, with the
// level's add-on pieces fixed to them, in the level's scenery theme (when
// the scene has a CarSceneManager). From the second level on, the straight
// after each turn holds a row of ruby pickups across the road, where a car
// leaving the turn drives through one. While a race runs it appends a
// straight whenever a car nears the end of the road; between races it gives
// the whole road back to the pool.

#include <vector>

#include "data/table_records.hpp"
#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"

class RoadBackTurn;
class RoadObject;

class RoadCreator : public Quorvane::BaseBehaviour {
public:
    /// Where the first segment of every road begins.
    static constexpr rt::Vec3 kFirstRoadPosition{0, -8.5f, 0};
    /// A car entering one of the last this-many-minus-one segments grows the road.
    static constexpr int kRoadAheadToKeep = 10;
    /// The first race teaches the controls; rubies lie on the road from the next one on.
    static constexpr int kFirstLevelWithRubies = 2;

    /// Told of every segment once it is fully placed.
    rt::Signal<RoadObject&> OnRoadCreated;
    /// The road level new segments go on: false "Road", true "OverRoad".
    bool isRoadHigh = false;
    /// Whether new segments take the level's scale.
    bool isScaleDecreased = false;
    data::Level levelInfo;

    /// Builds the road of the selected level, once the tables are in; until
    /// then the old road stays. The argument changes nothing.
    void GenerateRoads(bool isMultiplayer);
    /// Builds the road of this level in place of the old one.
    void GenerateRoads(const data::Level& level);
    void ClearAllRoads();
    /// Grows the road by a straight when `road` is near its end.
    void CheckToCreateNewRoad(const RoadObject& road);
    void HideIndexPoints();

    /// Every segment in use, in the order laid (index = RoadCount).
    const std::vector<rt::Ref<RoadObject>>& ActiveRoads() const { return activeRoads_; }
    int SpawnedRoadCount() const { return spawnedRoadCount_; }
    int FinishRoadCount() const { return finishRoadCount_; }

private:
    void SpawnRoad(int roadType, const std::vector<int>* pieces);
    RoadObject* CreateRoad(int roadType);
    template <class T>
    T* TakeRoad();
    template <class T>
    T* TakeTurn(bool mirrored);
    RoadBackTurn* TakeBackTurn(bool mirrored);
    void SetUpRoad(RoadObject& road);
    void AttachPieces(RoadObject& road, const std::vector<int>& pieces);
    bool HoldsRubies(const RoadObject& road) const;
    void PlaceRubies(RoadObject& road);
    void SwitchRoadLevel();

    std::vector<rt::Ref<RoadObject>> activeRoads_;
    /// The end point of the segment laid last, where the next one begins.
    rt::Ref<rt::Object> lastRoad;
    int spawnedRoadCount_ = 0;
    int finishRoadCount_ = 0;
};
