// The turns ahead of a car, timed at its cruising speed: measured from the
// car in straight lines through each turn's entry, nearest first, up to the
// horizon asked for; the turn the car is on leads, timed since its entry.

#include "race/turns_ahead.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/pin.hpp"
#include "road/road_object.hpp"

namespace {

class Segment : public RoadObject {
public:
    RoadTypes GetRoadType() const override { return Pin ? RoadTypes::RightHalfTurn : RoadTypes::Straight; }
};

struct TurnsCase {
    const char* name;
    int roadIndex;
    rt::Vec2 from;
    float withinSeconds;
    std::vector<TurnAhead> expected;
};

// A road heading up: straights 0 and 1 from the origin, a turn (2) at y 12
// with its pin 8 to the right, a straight (3), a turn (4) at (6, 20), 10 from
// the first, with its pin 8 up from there, and the finish (5) beyond. The car
// cruises at 2.
class TurnsAheadTest : public ::testing::TestWithParam<TurnsCase> {
protected:
    static constexpr float kSpeed = 2;

    TurnsAheadTest() {
        Add({0, 0});
        Add({0, 6});
        Add({0, 12}, rt::Vec2{8, 12});
        Add({2, 16});
        Add({6, 20}, rt::Vec2{6, 28});
        Add({12, 20});
    }

    void Add(rt::Vec2 entry, std::optional<rt::Vec2> pin = std::nullopt) {
        rt::Object& object = world.CreateObject("segment");
        object.SetPosition({entry, 0});
        auto& segment = object.AddComponent<Segment>();
        if (pin) {
            rt::Object& pinObject = world.CreateObject("Pin", &object);
            pinObject.SetPosition({*pin, 0});
            segment.Pin = &pinObject.AddComponent<Pin>();
        }
        road.push_back(&segment);
    }

    rt::World world;
    std::vector<rt::Ref<RoadObject>> road;
};

TEST_P(TurnsAheadTest, TimesEachTurnFromWhereTheCarIs) {
    const TurnsCase& c = GetParam();
    const std::vector<TurnAhead> turns = TurnsAhead(road, c.roadIndex, c.from, kSpeed, c.withinSeconds);
    ASSERT_EQ(turns.size(), c.expected.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i].pin, c.expected[i].pin) << "turn " << i;
        EXPECT_NEAR(turns[i].seconds, c.expected[i].seconds, 1e-4f) << "turn " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Road, TurnsAheadTest,
    ::testing::Values(
        // 10 to the first turn's entry, then 10 on to the second's.
        TurnsCase{"BothTurnsOnTheWay", 0, {0, 2}, 60, {{{8, 12}, 5}, {{6, 28}, 10}}},
        TurnsCase{"ASecondTurnBeyondTheHorizonIsLeftOut", 0, {0, 2}, 9.9f, {{{8, 12}, 5}}},
        TurnsCase{"NothingWithinAShortHorizon", 0, {0, 2}, 4.9f, {}},
        // 5 past the first turn's entry, and 5.39 short of the second's.
        TurnsCase{"TheTurnTheCarIsOnComesFirst", 2, {4, 15}, 60, {{{8, 12}, -2.5f}, {{6, 28}, 2.6926f}}},
        TurnsCase{"PastTheLastTurn", 5, {14, 20}, 60, {}}),
    [](const ::testing::TestParamInfo<TurnsCase>& test) { return test.param.name; });

// Segments given back to the pool are not on the road any more; a car that
// does not move never gets anywhere.
TEST_F(TurnsAheadTest, SkipsSegmentsGoneAndNeedsAMovingCar) {
    road[2] = nullptr;
    const std::vector<TurnAhead> turns = TurnsAhead(road, 0, {0, 2}, kSpeed, 60);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].pin, (rt::Vec2{6, 28}));
    EXPECT_TRUE(TurnsAhead(road, 0, {0, 2}, 0, 60).empty());
}

}  // namespace
