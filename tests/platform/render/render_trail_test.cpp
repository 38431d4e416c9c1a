// Trails: points recorded as the object moves, aged out on game time, drawn as a ribbon.
#include "render_world_fixture.hpp"

#include "platform/render/trail_renderer.hpp"

namespace rt::testing {
namespace {

// Frames of an eighth of a second add up exactly, so ages land on frames.
constexpr float kFrame = 0.125f;

class TrailTest : public ::testing::Test {
protected:
    TrailTest() {
        Graphics::SetCurrent(nullptr);
        world_.SetHeadlessFrameSeconds(kFrame);
        trail_.SetLifetime(1);
        trail_.SetMinVertexDistance(0.5f);
    }

    /// Moves the object by `step` before each of `frames` frames.
    void MoveFor(int frames, Vec2 step) {
        for (int i = 0; i < frames; ++i) {
            wheel_.Translate(step);
            world_.RunFrames(1);
        }
    }

    World world_;
    Object& wheel_ = world_.CreateObject("wheel");
    TrailRenderer& trail_ = wheel_.AddComponent<TrailRenderer>();
};

TEST_F(TrailTest, RecordsAPointEachTimeTheObjectHasMovedTheMinimumDistance) {
    trail_.SetLifetime(10);
    world_.RunFrames(1);
    ASSERT_EQ(trail_.PointCount(), 1u);
    MoveFor(8, {0.25f, 0});
    ASSERT_EQ(trail_.PointCount(), 5u);
    for (std::size_t i = 0; i < trail_.PointCount(); ++i) {
        EXPECT_EQ(trail_.PointAt(i).position, Vec2(0.5f * static_cast<float>(i), 0));
    }
}

TEST_F(TrailTest, EachPointLastsItsLifetimeOfGameTime) {
    MoveFor(4, {0.5f, 0});  // a point on each of four frames
    trail_.SetEmitting(false);
    MoveFor(4, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 4u);  // the oldest is 7/8 s old
    MoveFor(1, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 3u);
    MoveFor(3, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);
}

TEST_F(TrailTest, SlowedGameTimeAgesPointsSlower) {
    MoveFor(1, {});
    trail_.SetEmitting(false);
    world_.Time().SetTimeScale(0.5f);
    world_.RunFrames(14);  // 7/8 s of game time since the point
    EXPECT_EQ(trail_.PointCount(), 1u);
    world_.RunFrames(2);
    EXPECT_EQ(trail_.PointCount(), 0u);

    trail_.SetEmitting(true);
    world_.RunFrames(1);
    world_.Time().SetTimeScale(0);
    world_.RunFrames(100);
    EXPECT_EQ(trail_.PointCount(), 1u);
}

TEST_F(TrailTest, ClearForgetsEveryPointAndStartsAfreshWhereTheObjectIs) {
    MoveFor(6, {0.5f, 0});
    ASSERT_EQ(trail_.PointCount(), 6u);
    trail_.Clear();
    EXPECT_EQ(trail_.PointCount(), 0u);

    wheel_.SetPosition({-20, 7, 0});  // a pooled trail moved to another car
    world_.RunFrames(1);
    ASSERT_EQ(trail_.PointCount(), 1u);
    EXPECT_EQ(trail_.PointAt(0).position, Vec2(-20, 7));
}

TEST_F(TrailTest, NotEmittingOrDisabledRecordsNothing) {
    trail_.SetEmitting(false);
    MoveFor(4, {1, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);

    trail_.SetEmitting(true);
    trail_.SetEnabled(false);
    MoveFor(4, {1, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);
}

TEST_F(TrailTest, PointsKeepTheirOrderWhileOldOnesDropAndTheStoreGrows) {
    MoveFor(20, {0.5f, 0});  // the oldest drop off the front as new ones come
    ASSERT_EQ(trail_.PointCount(), 8u);
    trail_.SetLifetime(10);
    MoveFor(20, {0.5f, 0});  // more than the store first held
    ASSERT_EQ(trail_.PointCount(), 28u);
    for (std::size_t i = 1; i < trail_.PointCount(); ++i) {
        EXPECT_FLOAT_EQ(trail_.PointAt(i).position.x - trail_.PointAt(i - 1).position.x, 0.5f);
    }
    EXPECT_FLOAT_EQ(trail_.PointAt(trail_.PointCount() - 1).position.x, 20);
}

// ---- drawing ---------------------------------------------------------------

class TrailDrawingTest : public RenderWorldTest {
protected:
    TrailDrawingTest() { world_.SetHeadlessFrameSeconds(kFrame); }
};

TEST_F(TrailDrawingTest, ARibbonNarrowsAndFadesFromTheObjectToItsTail) {
    Object& wheel = world_.CreateObject("wheel");
    wheel.SetLocalPosition({-0.2f, 0, 0});
    TrailRenderer& trail = wheel.AddComponent<TrailRenderer>();
    trail.SetLifetime(1);
    trail.SetMinVertexDistance(0.05f);
    trail.SetStartWidth(0.2f);
    trail.SetEndWidth(0);
    trail.SetStartColor({1, 0, 0});
    trail.SetEndColor({0, 0, 1});
    for (int i = 0; i < 4; ++i) {
        DrawFrame();
        wheel.Translate({0.1f, 0, 0});
    }
    DrawFrame();  // points from x -0.2 (half a second old) to 0.2 (new)

    const std::uint32_t head = PixelAtWorld({0.17f, 0}), tail = PixelAtWorld({-0.17f, 0});
    EXPECT_GT(head >> 24, tail >> 24);                  // redder at the head
    EXPECT_LT((head >> 8) & 0xff, (tail >> 8) & 0xff);  // bluer at the tail
    EXPECT_FALSE(PixelNear(PixelAtWorld({0.17f, 0.08f}), kBlack));  // wide at the head
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.17f, 0.08f}), kBlack));  // narrow at the tail
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.25f, 0}), kBlack));      // nothing behind the oldest point
}

}  // namespace
}  // namespace rt::testing
