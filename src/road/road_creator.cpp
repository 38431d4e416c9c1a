/*
 * Builds a road by joining pooled segments end to end. GenerateRoads clears the old road, stores
 * the level and spawns its segments in order through SpawnRoad. There CreateRoad takes a segment
 * from the pool and SetUpRoad places it at lastRoad, the end point of the segment before; then
 * come the theme, the level's pieces, the rubies and the OnRoadCreated event. isRoadHigh carries
 * the road level along and flips after a back turn, so segments must be spawned in road order.
 */
#include "road/road_creator.hpp"

#include <algorithm>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/angles.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "race/race_layers.hpp"
#include "road/car_scene_manager.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "race/gem_item.hpp"
#include "road/road_comp.hpp"
#include "road/road_finish.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"

namespace {

// Side pieces are drawn for one side of the road and mirrored for the other.
constexpr int kFirstSidePiece = 5;
constexpr int kLastSidePiece = 6;

// Which side needs the mirrored picture depends on the heading: on a straight at 0 degrees it is
// attach point 3, at any other heading attach point 2.
bool IsMirroredPiece(const RoadObject& road, int attachPoint, int piece) {
    if (road.GetRoadType() != RoadTypes::Straight) return false;
    if (piece < kFirstSidePiece || piece > kLastSidePiece) return false;
    const bool unturned = Quorvane::NormalizedDegrees(road.GetObject().Rotation()) == 0;
    return (attachPoint == 2 && !unturned) || (attachPoint == 3 && unturned);
}

/// Upright in the world: no turn and no upside-down mirror, whatever the parent's heading.
void StandUpright(rt::Object& piece) {
    const rt::Object& parent = *piece.Parent();
    const rt::Vec3 parentScale = parent.LossyScale();
    // Under a mirrored parent a turn to the left is drawn as one to the right.
    const bool mirroredParent = parentScale.x * parentScale.y < 0;
    // With the parent at 90 degrees, a local -90 cancels the turn; under a mirror local turns run
    // the other way, so +90 is what cancels it.
    piece.SetLocalRotation(mirroredParent ? parent.Rotation() : -parent.Rotation());
}

}  // namespace

void RoadCreator::GenerateRoads(bool /*isMultiplayer*/) {
    const DataManager* data = DataManager::Instance();
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    if (!data || !data->init() || !profile) return;
    GenerateRoads(data->GetLevelByID(profile->SelectedLevelId()));
}

void RoadCreator::GenerateRoads(const data::Level& level) {
    spawnedRoadCount_ = 0;
    ClearAllRoads();
    // Stored before the loop, because the steps under SpawnRoad read the scale and the level's id
    // from levelInfo.
    levelInfo = level;
    // The theme has to change before the loop, since SpawnRoad dresses a segment in whatever theme
    // the manager holds.
    if (CarSceneManager* scenery = CarSceneManager::Instance()) scenery->Refresh(level.scene);
    isScaleDecreased = true;
    // The keys of partDic count road positions from 1 while roadArr is indexed from 0: pieces
    // under key 3 go on roadArr[2].
    for (std::size_t k = 1; k <= levelInfo.roadArr.size(); ++k) {
        const auto pieces = levelInfo.partDic.find(static_cast<int>(k));
        SpawnRoad(levelInfo.roadArr[k - 1], pieces == levelInfo.partDic.end() ? nullptr : &pieces->second);
    }
}

void RoadCreator::ClearAllRoads() {
    for (auto road = activeRoads_.rbegin(); road != activeRoads_.rend(); ++road) {
        if (*road) (*road)->Deactivate();
    }
    activeRoads_.clear();
    // With no end point left, the next segment starts at kFirstRoadPosition.
    lastRoad.Reset();
}

void RoadCreator::CheckToCreateNewRoad(const RoadObject& road) {
    const auto found = std::ranges::find(activeRoads_, &road, &rt::Ref<RoadObject>::Get);
    const int index = found == activeRoads_.end() ? -1 : static_cast<int>(found - activeRoads_.begin());
    // True for the last kRoadAheadToKeep - 1 segments: if that constant were 3, with 10 roads
    // laid, index 8 or 9 would add a straight. The size is cast to int so that the subtraction can
    // go below zero on a short road.
    if (index > static_cast<int>(activeRoads_.size()) - kRoadAheadToKeep && !activeRoads_.empty()) {
        SpawnRoad(static_cast<int>(RoadTypes::Straight), nullptr);
    }
}

void RoadCreator::HideIndexPoints() {
    for (const rt::Ref<RoadObject>& road : activeRoads_) {
        if (road) road->HideIndexPoint();
    }
}

void RoadCreator::SpawnRoad(int roadType, const std::vector<int>* pieces) {
    RoadObject* road = CreateRoad(roadType);
    // When the pool has no copy to give, the segment is left out; lastRoad has not moved, so the
    // next one closes the space.
    if (!road) return;
    if (const CarSceneManager* scenery = CarSceneManager::Instance()) scenery->Dress(*road);
    if (pieces) AttachPieces(*road, *pieces);
    if (HoldsRubies(*road)) PlaceRubies(*road);
    OnRoadCreated.Invoke(*road);
}

RoadObject* RoadCreator::CreateRoad(int roadType) {
    switch (static_cast<RoadTypes>(roadType)) {
        case RoadTypes::RightHalfTurn:
            return TakeTurn<RoadTurn>(false);
        case RoadTypes::LeftHalfTurn:
            return TakeTurn<RoadTurn>(true);
        case RoadTypes::RightFullTurn:
            return TakeTurn<FullTurnRoad>(false);
        case RoadTypes::LeftFullTurn:
            return TakeTurn<FullTurnRoad>(true);
        case RoadTypes::ScalerRoad:
            return TakeRoad<RoadScaler>();
        case RoadTypes::Finish:
            // Read before TakeRoad, because SetUpRoad raises the count; this way it is the
            // finish's own number.
            finishRoadCount_ = spawnedRoadCount_;
            return TakeRoad<RoadFinish>();
        case RoadTypes::LeftBackTurn:
            return TakeBackTurn(true);
        case RoadTypes::RightBackTurn:
            return TakeBackTurn(false);
        // Numbers without a case of their own become straights as well.
        default:
            return TakeRoad<RoadStraight>();
    }
}

template <class T>
T* RoadCreator::TakeRoad() {
    Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    T* road = pool ? pool->GetPooledObject<T>() : nullptr;
    if (!road) {
        rt::Log::Error("The pool has no free " + std::string(T::PoolKind()) + " for the road");
        return nullptr;
    }
    SetUpRoad(*road);
    return road;
}

template <class T>
T* RoadCreator::TakeTurn(bool mirrored) {
    T* turn = TakeRoad<T>();
    if (turn) turn->SetFlip(mirrored);
    return turn;
}

RoadBackTurn* RoadCreator::TakeBackTurn(bool mirrored) {
    RoadBackTurn* backTurn = TakeTurn<RoadBackTurn>(mirrored);
    // The back turn stays on its level; the road after it goes on the other.
    if (backTurn) SwitchRoadLevel();
    return backTurn;
}

void RoadCreator::SwitchRoadLevel() {
    isRoadHigh = !isRoadHigh;
    rt::Log::Info("Switched");
}

void RoadCreator::SetUpRoad(RoadObject& road) {
    if (lastRoad) {
        road.SetPosition(lastRoad->Position());
        road.SetRotation(lastRoad->Rotation());
    } else {
        road.SetPosition(kFirstRoadPosition);
    }
    road.GetObject().SetParent(&GetObject(), true);
    road.ChangeSortLayer(isRoadHigh ? race_layers::kOverRoad : race_layers::kRoad);
    if (isScaleDecreased) road.ScaleDown(levelInfo.scale);
    road.SetRoadCount(spawnedRoadCount_);
    // Keeps the end point object, not its position, so a flip made after this, as in TakeTurn, can
    // still move where the next segment joins.
    lastRoad = &road.GetEndPoint();
    activeRoads_.push_back(&road);
    ++spawnedRoadCount_;
}

void RoadCreator::AttachPieces(RoadObject& road, const std::vector<int>& pieces) {
    Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    if (!pool) return;
    // The list holds pairs of attach point and piece number: {2, 5, 3, 6} puts piece 5 on point 2
    // and piece 6 on point 3. A leftover last number is ignored, and an empty list gives no pass.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const int attachPoint = pieces[i];
        const int number = pieces[i + 1];
        RoadComp* piece = pool->GetPooledObject<RoadComp>(RoadComp::KeyOf(number));
        if (!piece || attachPoint < 1 || attachPoint > static_cast<int>(road.AttchPoints.size())) {
            rt::Log::Error("Level " + std::to_string(levelInfo.id) + " asks for piece " + std::to_string(number) +
                           " on attach point " + std::to_string(attachPoint) + ", which the road cannot give");
            // The piece may already be out of the pool when its attach point proves wrong, so it
            // is deactivated, not left on without a place.
            if (piece) piece->Deactivate();
            continue;
        }
        rt::Object& object = piece->GetObject();
        object.SetParent(road.AttchRoot, true);
        const bool mirrored = IsMirroredPiece(road, attachPoint, number);
        // Set on both paths, because a reused piece may still carry the mirror from its last use.
        object.SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
        object.SetPosition(road.AttchPoints[static_cast<std::size_t>(attachPoint - 1)]->Position());
        StandUpright(object);
    }
}

bool RoadCreator::HoldsRubies(const RoadObject& road) const {
    // The size test also protects the subtraction below, which would wrap on an unsigned size
    // under 2.
    if (levelInfo.id < kFirstLevelWithRubies || road.RubySpots.empty() || activeRoads_.size() < 2) return false;
    // SetUpRoad has already added this segment to the list, so the one before it is second from
    // the end.
    const RoadObject* before = activeRoads_[activeRoads_.size() - 2].Get();
    // Only turns have pins; the straights added while racing follow straights.
    return before && before->Pin;
}

void RoadCreator::PlaceRubies(RoadObject& road) {
    Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    if (!pool) return;
    for (const rt::Object* spot : road.RubySpots) {
        GemItem* gem = pool->GetPooledObject<GemItem>();
        // Once the pool runs out, the remaining spots stay empty.
        if (!gem) return;
        rt::Object& object = gem->GetObject();
        object.SetParent(road.AttchRoot, true);
        object.SetLocalScale(rt::Vec3::One());
        object.SetPosition(spot->Position());
        object.SetRotation(0);
        // On the segment's road level: only the cars driving there pick it up.
        object.SetLayer(road.GetObject().Layer());
        gem->SetSortingLayer(road.GetSortingLayerName());
    }
}
