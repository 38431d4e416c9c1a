// The rope's aim and shot, the lightning rope's sparks, tyre marks and the rainbow paint.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/angles.hpp"
#include "foundation/color_hsv.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "race/rainbow_tint.hpp"
#include "race/rope.hpp"
#include "race/rope_lightning.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

using RaceEffectsTest = RaceTest;

TEST_F(RaceEffectsTest, TheRopePointsAtThePinAndFollowsItsDistanceAfterTheShot) {
    host.started = false;  // the car stands still
    TestSegment& turn = Turn({4, 3});
    Car& car = TakeCar(true);
    Rope& rope = *car.rope;
    Pin& pin = *turn.Pin;

    // Passing true starts a new shot: AnimatedHeight holds the full distance at once, the root of
    // 4 * 4 + 3 * 3 = 5, while Height grows towards it from 0 over the next frames.
    rope.CalculateForPin(pin, true);
    EXPECT_FLOAT_EQ(rope.AnimatedHeight(), 5);
    EXPECT_EQ(rope.Height(), 0) << "the shot starts from the car";
    // The rope's up vector is the unit vector to the pin: (4, 3) / 5 = (0.8, 0.6).
    const rt::Vec2 up = rope.GetObject().Up().xy();
    EXPECT_NEAR(up.x, 0.8f, 1e-4f);
    EXPECT_NEAR(up.y, 0.6f, 1e-4f);
    Frames(2);
    EXPECT_GT(rope.Height(), 0);
    EXPECT_LT(rope.Height(), 5);
    // Six frames in all, a tenth of a second, are enough for the shot to cover the 5 units.
    Frames(4);
    EXPECT_FLOAT_EQ(rope.Height(), 5);
    EXPECT_NEAR(rope.ropeShadow->GetObject().LocalScale().y, rope.ropeSprite->GetObject().LocalScale().y, 1e-6f);

    // The car still stands at the origin, so the pin is now 2 away. Passing false asks for no new
    // shot, and Height takes the distance without a frame being run.
    pin.GetObject().SetPosition({0, 2});
    rope.CalculateForPin(pin, false);
    EXPECT_FLOAT_EQ(rope.Height(), 2) << "after the shot the length follows at once";
    rope.Hide();
    EXPECT_EQ(rope.Height(), 0);
}

TEST_F(RaceEffectsTest, TheRopeShadowLiesJustBelowTheRope) {
    host.started = false;
    Car& car = TakeCar(true, {2, 3});
    Frames(1);
    EXPECT_EQ(car.rope->ropeShadow->GetObject().Position(), (rt::Vec3{2, 3 - 0.09f, 0}));
}

TEST_F(RaceEffectsTest, TheLightningRopeSparksAtThePinWhenItArrives) {
    host.started = false;
    TestSegment& turn = Turn({4, 3});
    Car& car = TakeCar(true, {}, 0, 7, CarTypes::LightningCar);
    auto* lightning = dynamic_cast<RopeLightning*>(car.rope);
    ASSERT_NE(lightning, nullptr);
    // It must be silent before the shot, or the check for playing sparks below would prove
    // nothing.
    ASSERT_FALSE(lightning->pinLightning->IsEmitting());

    lightning->CalculateForPin(*turn.Pin, true);
    // Six frames is what the shot in the first rope test takes to reach a pin at the same
    // distance.
    Frames(6);
    EXPECT_TRUE(lightning->pinLightning->IsPlaying());
    const rt::Vec2 sparks = lightning->pinLightning->GetObject().Position().xy();
    EXPECT_NEAR(sparks.x, 4, 1e-5f);
    EXPECT_NEAR(sparks.y, 3, 1e-5f);
}

// Takes tyre marks from the pool under the key "1" and reads their alphas from the first line of
// the set, as a sample for the others.
class WheelTrailTest : public RaceTest {
protected:
    WheelTrail& TakeTrail() { return *pooler->GetPooledObject<WheelTrail>("1"); }
    static float StartAlpha(const WheelTrail& marks) { return marks.trail.front()->StartColor().a; }
    static float EndAlpha(const WheelTrail& marks) { return marks.trail.front()->EndColor().a; }
};

TEST_F(WheelTrailTest, MarksStayThreeSecondsThenFadeBackIntoThePool) {
    WheelTrail& marks = TakeTrail();
    const float startAlpha = StartAlpha(marks);
    // With an alpha of 0 to begin with, the comparisons for a fading line could not hold.
    ASSERT_GT(startAlpha, 0);
    marks.Fadeout();
    Frames(170);  // 2.83 s
    EXPECT_TRUE(marks.IsInUse());
    EXPECT_FLOAT_EQ(StartAlpha(marks), startAlpha);
    Frames(20);  // 3.17 s: fading
    EXPECT_LT(StartAlpha(marks), startAlpha);
    EXPECT_GT(StartAlpha(marks), 0);
    Frames(30);  // 3.67 s
    EXPECT_FALSE(marks.IsInUse());
    EXPECT_FLOAT_EQ(StartAlpha(marks), startAlpha) << "back with its first alphas";
}

TEST_F(WheelTrailTest, MarksTakenBackDuringTheirStayNeverFade) {
    WheelTrail& marks = TakeTrail();
    const float startAlpha = StartAlpha(marks), endAlpha = EndAlpha(marks);
    marks.Fadeout();
    Frames(60);
    // One second into the three-second stay, so the fade is still pending when the marks go back
    // to the pool.
    marks.Deactivate();
    EXPECT_FALSE(marks.IsFading());
    WheelTrail& again = TakeTrail();
    // The pool must hand out the same object again, since a fade left over from its first use
    // could show up only there.
    ASSERT_EQ(&again, &marks);
    // With the 60 frames before, this makes 300, or 5 s, well past the 3.67 s by which an
    // undisturbed fade has ended.
    Frames(240);
    EXPECT_TRUE(again.IsInUse()) << "the old fade never returns it";
    EXPECT_FLOAT_EQ(StartAlpha(again), startAlpha);
    EXPECT_FLOAT_EQ(EndAlpha(again), endAlpha);
}

TEST_F(WheelTrailTest, AFreshCopyStartsWithoutMarks) {
    WheelTrail& marks = TakeTrail();
    marks.GetObject().SetPosition({0, 0});
    // Ten steps of 0.2 move the marks 2 units, with a frame after each so that the trail can lay
    // points along the way.
    for (int i = 1; i <= 10; ++i) {
        marks.GetObject().SetPosition({0, 0.2f * static_cast<float>(i)});
        Frames(1);
    }
    // Without points laid first, the empty trail of the second use would prove nothing.
    ASSERT_GT(marks.trail.front()->PointCount(), 0u);
    marks.Deactivate();
    WheelTrail& again = TakeTrail();
    EXPECT_EQ(again.trail.front()->PointCount(), 0u);
    EXPECT_TRUE(again.trail.front()->Enabled());
}

TEST_F(WheelTrailTest, EveryWheelKindTilesATreadOfItsOwn) {
    std::set<std::string> treads;
    for (int wheel = 1; wheel <= kWheelKinds; ++wheel) {
        // Made straight from the template of each wheel kind instead of the pool, so the pool's
        // rows don't matter here.
        const WheelTrail& marks = *world.Instantiate(WheelTrailTemplate(wheel)).GetComponent<WheelTrail>();
        for (const rt::TrailRenderer* line : marks.trail) {
            ASSERT_NE(line->GetTexture(), nullptr) << wheel;
            EXPECT_FALSE(line->GetTexture()->standIn) << line->GetTexture()->name;
            treads.insert(line->GetTexture()->name);
        }
    }
    // The set keeps a name once, so lines of one kind that share a tread count once, and two kinds
    // sharing a tread leave it short.
    EXPECT_EQ(treads.size(), static_cast<std::size_t>(kWheelKinds));
}

TEST_F(WheelTrailTest, ACarLeavesItsMarksOnTheRoadWhenItLetsGo) {
    TestSegment& turn = Turn({3, -0.02f});
    Car& car = TakeCar(true);
    // The target is set by hand, because no segment entry gives the car one in this test.
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    Frames(20);
    WheelTrail* left = car.LeftActiveTrail();
    ASSERT_NE(left, nullptr);
    // While the car holds on, the marks are its child and move along with it. On letting go they
    // pass to the car's own parent, which leaves them lying on the road.
    EXPECT_EQ(left->GetObject().Parent(), &car.GetObject());
    EXPECT_EQ(left->trail.front()->SortingLayerName(), car.carSR->SortingLayerName());

    DriverOf(car).hold = false;
    Frames(1);
    EXPECT_EQ(car.LeftActiveTrail(), nullptr);
    EXPECT_EQ(left->GetObject().Parent(), car.GetObject().Parent());
    EXPECT_TRUE(left->IsFading());
}

TEST_F(RaceEffectsTest, TheRainbowPaintWalksRoundTheColourWheelButAWreckStaysBlack) {
    Car& car = TakeCar(false);
    auto& tint = car.GetObject().AddComponent<RainbowTint>();
    tint.picture = car.carSR;
    tint.car = &car;
    Frames(30);  // half a second: a quarter of the way round
    // A quarter in half a second means a full turn in two seconds, or about 0.008 a frame, so the
    // tolerance allows for roughly two frames.
    EXPECT_NEAR(tint.Hue(), 0.25f, 0.02f);
    EXPECT_NEAR(Quorvane::ColorHSV(car.carSR->GetColor()).h, tint.Hue(), 0.01f);

    car.KillCar();
    // Ten frames give the tint time to paint over the black if it did not heed the wreck.
    Frames(10);
    EXPECT_EQ(car.carSR->GetColor(), rt::Color::Black());
}

}  // namespace
}  // namespace race_test
