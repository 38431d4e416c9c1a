// How many copies of each segment and piece the pool makes. The longest
// shipped level has 54 segments (37 of them straights, 10 half turns, 7 full
// turns, 6 back turns, 6 scalers); a full field of nine cars grows the road
// by about a dozen straights round the finish. Every row may still grow.
#include "race/gem_item.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/road_comp.hpp"
#include "road/road_finish.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"
#include "road/segment_templates.hpp"

namespace {

constexpr bool kExpands = true;
constexpr int kStraights = 56;
constexpr int kHalfTurns = 12;
constexpr int kFullTurns = 8;
constexpr int kBackTurns = 7;
constexpr int kScalers = 7;
constexpr int kFinishes = 1;
constexpr int kCopiesOfEachPiece = 5;
// Three across each straight after a turn; the longest level has 15 of those.
constexpr int kRubyPickups = 48;

}  // namespace

std::vector<Quorvane::ObjectPoolItem> RoadPoolRows() {
    using Quorvane::ObjectPoolItem;
    std::vector<ObjectPoolItem> rows{
        ObjectPoolItem::Of<RoadStraight>(RoadStraightTemplate(), kStraights, {}, kExpands),
        ObjectPoolItem::Of<RoadTurn>(RoadTurnTemplate(), kHalfTurns, {}, kExpands),
        ObjectPoolItem::Of<FullTurnRoad>(FullTurnRoadTemplate(), kFullTurns, {}, kExpands),
        ObjectPoolItem::Of<RoadBackTurn>(RoadBackTurnTemplate(), kBackTurns, {}, kExpands),
        ObjectPoolItem::Of<RoadScaler>(RoadScalerTemplate(), kScalers, {}, kExpands),
        ObjectPoolItem::Of<RoadFinish>(RoadFinishTemplate(), kFinishes, {}, kExpands),
    };
    for (int number = 1; number <= kRoadCompCount; ++number) {
        rows.push_back(ObjectPoolItem::Of<RoadComp>(RoadCompTemplate(number), kCopiesOfEachPiece,
                                                    RoadComp::KeyOf(number), kExpands));
    }
    rows.push_back(ObjectPoolItem::Of<GemItem>(GemItemTemplate(), kRubyPickups, {}, kExpands));
    return rows;
}
