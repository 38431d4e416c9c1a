// Road segments on their own: the kind each reports, mirroring, the back
// turn's crossing, the return to the pool, cars entering and the finish line.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/affine2.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/base_control_input.hpp"
#include "race/car.hpp"
#include "race/pin.hpp"
#include "race/point_index_text.hpp"
#include "race/race_host.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/road_comp.hpp"
#include "road/road_finish.hpp"
#include "road/road_finish_line.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"
#include "road/road_tags.hpp"
#include "road_world_fixture.hpp"

namespace road_test {
namespace {

// A driver that only answers whether it is the player. It gives the car no input, so a car in
// these tests moves only if the test gives it a velocity.
class TestDriver : public BaseControlInput {
public:
    explicit TestDriver(bool player) : player_(player) {}
    bool IsPlayer() const override { return player_; }
    void Drive(Car&) override {}

private:
    bool player_;
};

// Stands in as the race host and counts finish crossings; the other notices are ignored. It has to
// be created before a crossing, since it installs itself in its constructor.
class FinishRecorder : public RaceHost {
public:
    // In charge while it lives (a host withdraws as it is destroyed).
    FinishRecorder() { Install(*this); }
    bool IsStarted() const override { return false; }
    void OnPlayerCrossedFinishLine() override { ++crossings; }
    void OnPlayerWrecked() override {}
    void OnPlayerStopped() override {}
    void UpdateActivePin(Car&) override {}
    void OnRacingStatsChanged(Car&) override {}

    int crossings = 0;
};

class RoadSegmentTest : public RoadWorldTest {
protected:
    /// A bare car with a collider, as the car template would make it.
    rt::BoxCollider2D& MakeCar(bool player, const char* tag = road_tags::kCar) {
        // The car gets no rigid body here. Tests that call a trigger handler directly need none,
        // and the one that really drives adds its own.
        rt::Object& object = world.CreateObject("car");
        object.SetTag(tag);
        object.AddComponent<Car>().SetDriver(std::make_unique<TestDriver>(player));
        auto& collider = object.AddComponent<rt::BoxCollider2D>(rt::Vec2{0.6f, 1.2f});
        collider.SetIsTrigger(true);
        return collider;
    }

    /// Counts the notices of a segment.
    void Listen(RoadObject& road) {
        // Entries go into the fixture's list in the order heard. The subscription ends when the
        // segment goes back to the pool, so a test must listen again after taking it anew.
        road.OnCarEntered.AddUnowned([this](RoadObject& entered, Car& car) { heard.push_back({&entered, &car}); });
    }

    std::vector<std::pair<RoadObject*, Car*>> heard;
};

TEST_F(RoadSegmentTest, EachKindReportsItsRoadType) {
    EXPECT_EQ(Take<RoadStraight>().GetRoadType(), RoadTypes::Straight);
    EXPECT_EQ(Take<RoadScaler>().GetRoadType(), RoadTypes::Straight) << "a scaler counts as a straight";
    EXPECT_EQ(Take<RoadFinish>().GetRoadType(), RoadTypes::Finish);
    struct Case {
        RoadTurn& turn;
        RoadTypes right, left;
    };
    // The type of a turn follows from its mirroring, so one copy answers as the right-hand or the
    // left-hand kind according to its last SetFlip.
    for (const Case& c : {Case{Take<RoadTurn>(), RoadTypes::RightHalfTurn, RoadTypes::LeftHalfTurn},
                          Case{Take<FullTurnRoad>(), RoadTypes::RightFullTurn, RoadTypes::LeftFullTurn},
                          Case{Take<RoadBackTurn>(), RoadTypes::RightBackTurn, RoadTypes::LeftBackTurn}}) {
        c.turn.SetFlip(false);
        EXPECT_EQ(c.turn.GetRoadType(), c.right);
        c.turn.SetFlip(true);
        EXPECT_EQ(c.turn.GetRoadType(), c.left);
        EXPECT_TRUE(c.turn.IsMirrored());
    }
}

TEST_F(RoadSegmentTest, RadiiAreFixedPerKind) {
    EXPECT_EQ(Take<RoadStraight>().GetBaseRadius(), 0);
    EXPECT_EQ(Take<RoadTurn>().GetBaseRadius(), 8);
    // The full turn and the back turn share one radius. 3.305 has no exact float form, so it is
    // compared within rounding, while 0 and 8 are exact.
    EXPECT_FLOAT_EQ(Take<FullTurnRoad>().GetBaseRadius(), 3.305f);
    EXPECT_FLOAT_EQ(Take<RoadBackTurn>().GetBaseRadius(), 3.305f);
}

TEST_F(RoadSegmentTest, FlipKeepsTheSizeOfTheScaleAndMirrorsOnlyX) {
    RoadTurn& turn = Take<RoadTurn>();
    turn.ScaleDown(0.8f);
    turn.SetFlip(true);
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {-0.8f, 0.8f, 0.8f}));
    // SetFlip sets the direction and does not toggle it. Were it to negate the x scale, this
    // second call would bring -0.8 back to 0.8.
    turn.SetFlip(true);
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {-0.8f, 0.8f, 0.8f}))
        << "flipping twice the same way changes nothing";
    turn.SetFlip(false);
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {0.8f, 0.8f, 0.8f}));
}

TEST_F(RoadSegmentTest, MirroredTurnKeepsItsNumberReadableAlongTheRoad) {
    RoadTurn& turn = Take<RoadTurn>();
    // The last false comes after a mirrored pass, so whatever was done to the number for mirroring
    // must also be undone.
    for (bool mirrored : {false, true, false}) {
        turn.SetFlip(mirrored);
        const rt::Affine2 drawn = rt::Affine2::Of(turn.RoadIndexText->GetObject());
        // A positive cross product means that y lies counter-clockwise from x, as in unmirrored
        // text. The turn's negative x scale would make it negative unless the label made up for
        // it.
        EXPECT_GT(Cross(drawn.xAxis, drawn.yAxis), 0) << "the number is never drawn mirrored";
        // Halfway round a quarter turn the road heads 45 degrees off its entry.
        const rt::Vec2 along = rt::Rotate({0, 1}, mirrored ? 45.0f : -45.0f);
        // Both vectors have length 1, so their dot product is 1 only if they point the same way; a
        // number standing upside down would give -1.
        EXPECT_NEAR(Dot(drawn.yAxis.Normalized(), along), 1, 1e-4f) << "and it stands along the road";
    }
}

TEST_F(RoadSegmentTest, OnlyTheBackTurnHasAPerfectPointOfItsOwn) {
    RoadBackTurn& backTurn = Take<RoadBackTurn>();
    // A back turn has a separate point for this, while the other kinds below answer with their end
    // point. Addresses are compared, so a second object at the same place would not pass.
    EXPECT_EQ(&backTurn.GetPerfectPoint(), backTurn.PerfectPoint);
    EXPECT_NE(&backTurn.GetPerfectPoint(), &backTurn.GetEndPoint());
    for (RoadObject* road :
         std::initializer_list<RoadObject*>{&Take<RoadStraight>(), &Take<RoadScaler>(), &Take<RoadFinish>(),
                                            &Take<RoadTurn>(), &Take<FullTurnRoad>()}) {
        EXPECT_EQ(&road->GetPerfectPoint(), &road->GetEndPoint());
    }
}

// A road level for the back turn and the angles its two crossing pieces must then have.
struct BackTurnLevelCase {
    const char* name;
    const char* turnLevel;
    /// The crossing pieces' turns: the upper one shows the leg that passes over.
    float enterRoadRotation;
    float exitRoadRotation;
};

class BackTurnLevelTest : public RoadSegmentTest, public ::testing::WithParamInterface<BackTurnLevelCase> {
protected:
    const rt::SpriteRenderer& Picture(RoadBackTurn& turn, const char* name) const {
        // Find takes a path as well as a plain name: "IndexText/background" is the tile below the
        // label.
        const rt::Object* part = turn.GetObject().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return *part->GetComponent<rt::SpriteRenderer>();
    }
};

// Each picture lies on the level of the road it shows: the entry leg, the
// loop, its pin and number on the turn's level, so that an upper loop passing
// over other road covers the cars down there; the exit leg, which leaves for
// the other level, on the lower one; at the crossing, the upper piece on the
// upper level, over the leg beneath it.
TEST_P(BackTurnLevelTest, EachPictureLiesOnTheLevelOfTheRoadItShows) {
    const BackTurnLevelCase& level = GetParam();
    RoadBackTurn& turn = Take<RoadBackTurn>();
    // From the other level, as a pooled copy may come back.
    turn.ChangeSortLayer(level.turnLevel == std::string_view(race_layers::kRoad) ? race_layers::kOverRoad
                                                                                : race_layers::kRoad);
    // Coming from the other level, this call has to undo the angles and sorting layers of the one
    // before, so values merely added to the old ones would show up here.
    turn.ChangeSortLayer(level.turnLevel);

    EXPECT_EQ(turn.GetSortingLayerName(), level.turnLevel);
    EXPECT_EQ(Physics().Layers().NameOf(turn.GetObject().Layer()), level.turnLevel);
    for (const char* ownLevel : {"enter-leg", "loop", "Pin", "IndexText/background"}) {
        EXPECT_EQ(Picture(turn, ownLevel).SortingLayerName(), level.turnLevel) << ownLevel;
    }
    EXPECT_EQ(turn.RoadIndexText->text->SortingLayerName(), level.turnLevel);
    // The exit leg's picture stays on the lower level for both cases and does not follow the
    // turn's level as the entry leg does.
    EXPECT_EQ(Picture(turn, "exit-leg").SortingLayerName(), race_layers::kRoad);
    EXPECT_EQ(Picture(turn, "EnterRoad").SortingLayerName(), race_layers::kRoad);
    const rt::SpriteRenderer& over = Picture(turn, "ExitRoad");
    // The crossing pieces keep their sorting layers in both cases, with ExitRoad on top, and only
    // their angles change. The legs cross at a right angle, so turning the upper piece by 90
    // degrees makes it show the entry leg, which is the one passing over when the turn is on the
    // upper level.
    EXPECT_EQ(over.SortingLayerName(), race_layers::kOverRoad);
    for (const char* beneath : {"enter-leg", "exit-leg"}) {
        // On an upper turn the entry leg shares the upper sorting layer with this piece, so there
        // the sorting order alone keeps the piece on top.
        EXPECT_GT(over.SortingOrder(), Picture(turn, beneath).SortingOrder()) << beneath;
    }
    EXPECT_EQ(turn.EnterRoad->LocalRotation(), level.enterRoadRotation);
    EXPECT_EQ(turn.ExitRoad->LocalRotation(), level.exitRoadRotation);
}

// On the lower level both pieces are unturned; on the upper one EnterRoad stands at 270 and
// ExitRoad at 90.
INSTANTIATE_TEST_SUITE_P(OnEachLevel, BackTurnLevelTest,
                         ::testing::Values(BackTurnLevelCase{"Lower", race_layers::kRoad, 0, 0},
                                           BackTurnLevelCase{"Upper", race_layers::kOverRoad, 270, 90}),
                         [](const ::testing::TestParamInfo<BackTurnLevelCase>& level) {
                             return std::string(level.param.name);
                         });

TEST_F(RoadSegmentTest, ChangingTheLevelMovesSpritesAndEverythingACarMeets) {
    RoadTurn& turn = Take<RoadTurn>();
    turn.ChangeSortLayer(race_layers::kOverRoad);
    EXPECT_EQ(turn.GetSortingLayerName(), race_layers::kOverRoad);
    for (const rt::SpriteRenderer* sprite : turn.normalRoads)
        EXPECT_EQ(sprite->SortingLayerName(), race_layers::kOverRoad);
    const rt::PhysicsLayers& layers = Physics().Layers();
    // The walls' object layers must change along with the sprites, or cars would meet the walls of
    // a level they are not on.
    for (const rt::Object* wall : turn.Walls) EXPECT_EQ(layers.NameOf(wall->Layer()), race_layers::kOverRoad);
    EXPECT_EQ(layers.NameOf(turn.GetObject().Find("AIFlingGuide")->Layer()), race_layers::kAIFlingGuide)
        << "guide areas stay on their own layers";
}

TEST_F(RoadSegmentTest, ReturnedSegmentIsReadyToServeAsAnyOfItsKind) {
    RoadTurn& turn = Take<RoadTurn>();
    // Everything that placing a segment can change is set to something unlike its default, so that
    // a value left over after Deactivate shows below.
    turn.SetPosition({4, 5, 0});
    turn.SetRotation(90);
    turn.ChangeSortLayer(race_layers::kOverRoad);
    turn.ScaleDown(0.8f);
    turn.SetFlip(true);
    turn.enterCollider->SetEnabled(false);
    Listen(turn);

    turn.Deactivate();
    EXPECT_TRUE(Near(turn.GetObject().Position(), {0, 0, 0}));
    EXPECT_EQ(turn.GetObject().Rotation(), 0);
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {1, 1, 1}));
    const rt::PhysicsLayers& layers = Physics().Layers();
    EXPECT_EQ(layers.NameOf(turn.GetObject().Layer()), race_layers::kRoad);
    // The walls are checked apart from the segment, since they are objects with layers of their
    // own.
    for (const rt::Object* wall : turn.Walls) EXPECT_EQ(layers.NameOf(wall->Layer()), race_layers::kRoad);
    EXPECT_TRUE(turn.enterCollider->Enabled());

    // Getting the same copy back is a precondition for the last check; with another copy an empty
    // list would prove nothing about the old subscription.
    RoadTurn& again = Take<RoadTurn>();
    ASSERT_EQ(&again, &turn) << "the pool hands out the first free copy";
    turn.OnTriggerEnter2D(MakeCar(false));
    EXPECT_TRUE(heard.empty()) << "subscriptions last one use";
}

TEST_F(RoadSegmentTest, ReturnedSegmentHandsBackItsPieces) {
    RoadStraight& straight = Take<RoadStraight>();
    std::vector<RoadComp*> pieces;
    // Pieces are fetched by the key of their number and hung under the segment's attach root, as
    // on a decorated road.
    for (int number : {1, 5, 6}) {
        RoadComp* piece = pool->GetPooledObject<RoadComp>(RoadComp::KeyOf(number));
        ASSERT_NE(piece, nullptr);
        piece->GetObject().SetParent(straight.AttchRoot, true);
        pieces.push_back(piece);
    }
    straight.Deactivate();
    EXPECT_EQ(straight.AttchRoot->ChildCount(), 0u);
    for (RoadComp* piece : pieces) {
        EXPECT_FALSE(piece->IsInUse());
        // Being free is not enough: a piece still hanging under the old segment would move and
        // scale with its next use.
        EXPECT_EQ(piece->GetObject().Parent(), &pool->GetObject());
    }
}

TEST_F(RoadSegmentTest, StraightTakenFromThePoolHidesItsArrows) {
    RoadStraight& straight = Take<RoadStraight>();
    EXPECT_FALSE(straight.arrows->ActiveSelf());
    EXPECT_FALSE(straight.HasForce());
    // Both settings are changed before the segment goes back, so the second taking shows that
    // neither one outlives a use.
    straight.SetHasForce(true);
    straight.arrows->SetActive(true);
    straight.Deactivate();
    RoadStraight& again = Take<RoadStraight>();
    ASSERT_EQ(&again, &straight);
    EXPECT_FALSE(again.arrows->ActiveSelf());
    EXPECT_FALSE(again.HasForce());
}

TEST_F(RoadSegmentTest, CarEnteringTheGateIsReportedWithItsSegment) {
    RoadStraight& straight = Take<RoadStraight>();
    Listen(straight);
    rt::BoxCollider2D& car = MakeCar(false);
    // The handler is called directly, so this checks the tag test and the notice without depending
    // on the physics step.
    straight.OnTriggerEnter2D(car);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, &straight);
    EXPECT_EQ(heard[0].second, car.GetObject().GetComponent<Car>());

    // This object also has a Car component and differs only in its tag, so it is the tag that
    // turns it away.
    straight.OnTriggerEnter2D(MakeCar(false, "Untagged"));
    EXPECT_EQ(heard.size(), 1u) << "only colliders tagged Car count";
}

TEST_F(RoadSegmentTest, CarDrivingIntoTheSegmentTriggersTheGate) {
    RoadStraight& straight = Take<RoadStraight>();
    Listen(straight);
    rt::BoxCollider2D& car = MakeCar(false);
    // Here the physics world itself has to find the contact, so the car needs its proper layer and
    // a rigid body, which the direct calls do without.
    car.GetObject().SetLayer(Physics().Layers().IndexOf(race_layers::kCar));
    auto& body = car.GetObject().AddComponent<rt::Rigidbody2D>();
    // The car starts two units below the origin and drives up along +y, the direction in which a
    // straight runs. At 10 units a second it covers that distance in 0.2 seconds.
    car.GetObject().SetPosition({0, -2, 0});
    body.SetVelocity({0, 10});
    ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }, 30));
    EXPECT_EQ(heard[0].first, &straight);
}

TEST_F(RoadSegmentTest, FinishLineCountsOnlyThePlayersCar) {
    // The recorder must be in charge before the line is crossed, as the line reports to the
    // installed host.
    FinishRecorder race;
    RoadFinish& finish = Take<RoadFinish>();
    auto* line = finish.GetObject().GetComponentInChildren<RoadFinishLine>();
    ASSERT_NE(line, nullptr);

    // The computer driver goes first, while the count is still 0 and the confetti off, so any
    // effect of its crossing would be seen.
    line->OnTriggerEnter2D(MakeCar(false));
    EXPECT_EQ(race.crossings, 0);
    EXPECT_FALSE(finish.confetti->IsEmitting()) << "a computer driver crossing changes nothing";

    line->OnTriggerEnter2D(MakeCar(true));
    EXPECT_EQ(race.crossings, 1);
    EXPECT_TRUE(finish.confetti->IsEmitting());
}

TEST_F(RoadSegmentTest, FinishLineWithoutAFinishSegmentStillEndsTheRace) {
    FinishRecorder race;
    // This line has no finish segment above it and so no confetti to start. The host must be told
    // all the same.
    auto& line = world.CreateObject("loose line").AddComponent<RoadFinishLine>();
    line.OnTriggerEnter2D(MakeCar(true));
    EXPECT_EQ(race.crossings, 1);
}

TEST_F(RoadSegmentTest, SegmentWithoutAPinIgnoresPinCalls) {
    RoadStraight& straight = Take<RoadStraight>();
    EXPECT_EQ(straight.Pin, nullptr);
    // A straight has no pin, so both calls must return without touching one.
    straight.ActivatePin();
    straight.DeactivatePin();
    RoadTurn& turn = Take<RoadTurn>();
    EXPECT_NE(turn.Pin, nullptr);
    // The pin stands on the turn's pivot, the point that the arc bends round.
    EXPECT_EQ(turn.Pin->GetObject().Position(), turn.GetPivotPoint().Position());
}

}  // namespace
}  // namespace road_test
