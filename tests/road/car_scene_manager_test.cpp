// The scenery themes: a level's theme re-skins the ground and every road
// segment, pooled or on the road; a theme out of the list, or the one shown,
// changes nothing; segments the pool makes later wear the theme shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "road/car_scene_manager.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/road_finish.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"
#include "road/road_turn.hpp"
#include "road/road_types.hpp"
#include "road_world_fixture.hpp"

namespace road_test {
namespace {

// Themes count from 1, so theme n is entry n - 1 of each list, and kThemes + 1 is the first number
// past the end.
constexpr int kThemes = 3;

// The sprite has a name and no picture: the tests tell art apart by name alone.
rt::SpriteRef Art(const std::string& name) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->name = name;
    return sprite;
}

// A missing child, renderer or sprite all give "none", so a segment without its art fails the
// comparison with readable text instead of a crash.
std::string ArtOf(const RoadObject& road, std::string_view holder) {
    const rt::Object* child = road.GetObject().Find(holder);
    const rt::SpriteRenderer* picture = child ? child->GetComponent<rt::SpriteRenderer>() : nullptr;
    return picture && picture->GetSprite() ? picture->GetSprite()->name : std::string("none");
}

class CarSceneManagerTest : public RoadWorldTest {
protected:
    CarSceneManagerTest() {
        scenery = &world.CreateObject("CarSceneManager").AddComponent<CarSceneManager>();
        ground = &world.CreateObject("Ground").AddComponent<rt::SpriteRenderer>();
        scenery->bg = ground;
        for (int theme = 1; theme <= kThemes; ++theme) {
            const std::string n = std::to_string(theme);
            scenery->bgList.push_back(Art("ground" + n));
            scenery->straightList.push_back(Art("straight" + n));
            scenery->turnList.push_back(Art("turn" + n));
            scenery->fullTurnList.push_back({Art("full1_" + n), Art("full2_" + n)});
            scenery->scalerList.push_back(Art("scaler" + n));
            // The order matters: under goes to the EnterRoad holder and over to ExitRoad, as
            // LookOfEachKind reads them back.
            scenery->backTurnList.push_back(
                {Art("enter" + n), Art("loop" + n), Art("exit" + n), Art("under" + n), Art("over" + n)});
        }
    }

    /// What one segment of each kind wears, as "straight3 turn3 ...".
    std::string LookOfEachKind() {
        // Each Take gets a segment of its kind, and its art is read in a fixed order, so one
        // string compares eleven pictures. The finish has no list of its own and is expected to
        // wear the straight's art.
        std::string look;
        const auto add = [&look](const std::string& art) { look += (look.empty() ? "" : " ") + art; };
        add(ArtOf(Take<RoadStraight>(), "straight-road"));
        add(ArtOf(Take<RoadFinish>(), "straight-road"));
        add(ArtOf(Take<RoadTurn>(), "right-road"));
        RoadObject& full = Take<FullTurnRoad>();
        add(ArtOf(full, "full-turn1"));
        add(ArtOf(full, "full-turn2"));
        add(ArtOf(Take<RoadScaler>(), "scaler-road"));
        RoadObject& back = Take<RoadBackTurn>();
        for (const char* holder : {"enter-leg", "loop", "exit-leg", "EnterRoad", "ExitRoad"}) add(ArtOf(back, holder));
        return look;
    }

    std::string GroundArt() const { return ground->GetSprite() ? ground->GetSprite()->name : "none"; }

    CarSceneManager* scenery = nullptr;
    rt::SpriteRenderer* ground = nullptr;
};

TEST_F(CarSceneManagerTest, AThemeReskinsTheGroundAndEverySegmentKindInThePool) {
    scenery->Refresh(3);
    EXPECT_EQ(scenery->sceneType, 3);
    EXPECT_EQ(GroundArt(), "ground3");
    EXPECT_EQ(LookOfEachKind(),
              "straight3 straight3 turn3 full1_3 full2_3 scaler3 enter3 loop3 exit3 under3 over3");
}

TEST_F(CarSceneManagerTest, TheThemeShownAgainChangesNothing) {
    scenery->Refresh(3);
    // A marker no theme contains: if the second Refresh did its work again, ground3 would replace
    // it.
    ground->SetSprite(Art("painted over"));
    scenery->Refresh(3);
    EXPECT_EQ(GroundArt(), "painted over");
}

struct OutOfListCase {
    const char* name;
    int sceneType;
};

class CarSceneManagerOutOfListTest : public CarSceneManagerTest,
                                     public ::testing::WithParamInterface<OutOfListCase> {};

TEST_P(CarSceneManagerOutOfListTest, KeepsTheThemeShown) {
    // Starts from the middle theme, so a number forced into range would show: it would give
    // ground1 or ground3, not ground2.
    scenery->Refresh(2);
    scenery->Refresh(GetParam().sceneType);
    EXPECT_EQ(scenery->sceneType, 2);
    EXPECT_EQ(GroundArt(), "ground2");
    // Looks at a segment as well as the ground, since a refused theme must leave both alone.
    EXPECT_EQ(ArtOf(Take<RoadStraight>(), "straight-road"), "straight2");
}

INSTANTIATE_TEST_SUITE_P(Themes, CarSceneManagerOutOfListTest,
                         ::testing::Values(OutOfListCase{"PastTheLast", kThemes + 1}, OutOfListCase{"Zero", 0},
                                           OutOfListCase{"Negative", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CarSceneManagerTest, TheRoadCreatorLaysTheLevelsThemeOnSegmentsThePoolMakesLater) {
    // More straights than the pool holds at start: the last ones are made as the road is laid.
    data::Level level = LevelOf(Repeated(static_cast<int>(RoadTypes::Straight), 70));
    level.scene = 2;
    creator->GenerateRoads(level);
    ASSERT_EQ(creator->ActiveRoads().size(), 70u);
    // Goes through all 70, because the segments made after the theme was set come late in the road
    // and a look at the first would miss them.
    for (std::size_t i = 0; i < creator->ActiveRoads().size(); ++i) {
        EXPECT_EQ(ArtOf(Road(i), "straight-road"), "straight2") << "segment " << i;
    }
    EXPECT_EQ(GroundArt(), "ground2");
}

TEST_F(CarSceneManagerTest, ALevelWithoutAThemeKeepsTheOneShown) {
    scenery->Refresh(3);
    data::Level level = LevelOf(Repeated(static_cast<int>(RoadTypes::Straight), 3));
    // Zero lies outside the list, as in the Zero case above, so laying the road keeps theme 3, and
    // the segments it takes wear straight3.
    level.scene = 0;
    creator->GenerateRoads(level);
    EXPECT_EQ(ArtOf(Road(0), "straight-road"), "straight3");
}

}  // namespace
}  // namespace road_test
