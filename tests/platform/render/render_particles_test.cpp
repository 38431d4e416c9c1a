// Particle emitters: how many particles live when, where they go, how they are drawn.
#include "render_world_fixture.hpp"

#include <string>

#include "platform/render/particle_emitter.hpp"

namespace rt::testing {
namespace {

// Frames of an eighth of a second add up exactly, so emission and ageing land on frames.
constexpr float kFrame = 0.125f;

// World, object and emitter without a device, stepped by fixed frames. At 8 a second and an eighth
// of a second a frame, one particle appears per frame. A life of 10 seconds is 80 frames, so in
// tests that keep these settings no particle dies of age and the count follows the frames run.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        Graphics::SetCurrent(nullptr);
        world_.SetHeadlessFrameSeconds(kFrame);
        emitter_.SetStartLifetime(10);
        emitter_.SetRateOverTime(8);  // one a frame
    }

    World world_;
    Object& object_ = world_.CreateObject("smoke");
    ParticleEmitter& emitter_ = object_.AddComponent<ParticleEmitter>();
};

struct RateCase {
    std::string name;
    float rate;
    int frames;
    int alive;
};

class EmissionRateTest : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

INSTANTIATE_TEST_SUITE_P(Rates, EmissionRateTest,
                         ::testing::Values(RateCase{"OneAFrame", 8, 6, 6}, RateCase{"FractionsAddUp", 10, 8, 10},
                                           RateCase{"NotYetAWholeOne", 2, 3, 0}, RateCase{"AWholeOneAtLast", 2, 4, 1},
                                           RateCase{"ZeroRateSendsNone", 0, 10, 0}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(EmissionRateTest, RateOverTimeSendsOutThatManyASecond) {
    emitter_.SetRateOverTime(GetParam().rate);
    world_.RunFrames(GetParam().frames);
    EXPECT_EQ(emitter_.ParticleCount(), GetParam().alive);
    EXPECT_TRUE(emitter_.IsPlaying());
}

TEST_F(ParticleTest, StopLetsTheLiveParticlesLiveOutTheirLives) {
    emitter_.SetStartLifetime(0.5f);  // four frames
    world_.RunFrames(8);
    // Births and deaths balance by now: one in and one out per frame, with four alive.
    ASSERT_EQ(emitter_.ParticleCount(), 4);
    emitter_.Stop();
    EXPECT_FALSE(emitter_.IsEmitting());
    // Stopping ends emission only. Playing lasts until the last particle dies, which the next four
    // frames bring about one at a time.
    EXPECT_TRUE(emitter_.IsPlaying());
    for (int alive : {3, 2, 1}) {
        world_.RunFrames(1);
        EXPECT_EQ(emitter_.ParticleCount(), alive);
    }
    world_.RunFrames(1);
    EXPECT_EQ(emitter_.ParticleCount(), 0);
    EXPECT_FALSE(emitter_.IsPlaying());

    emitter_.Play();
    world_.RunFrames(2);
    EXPECT_EQ(emitter_.ParticleCount(), 2);
}

TEST_F(ParticleTest, ClearRemovesEveryParticleButKeepsEmitting) {
    world_.RunFrames(5);
    emitter_.Clear();
    EXPECT_EQ(emitter_.ParticleCount(), 0);
    EXPECT_TRUE(emitter_.IsPlaying());
    world_.RunFrames(1);
    EXPECT_EQ(emitter_.ParticleCount(), 1);

    // It takes both to end playing: no emission and no live particles. Clear without Stop, above,
    // did not.
    emitter_.Stop();
    emitter_.Clear();
    EXPECT_FALSE(emitter_.IsPlaying());
}

TEST_F(ParticleTest, WithoutLoopingItStopsEmittingAfterItsDuration) {
    emitter_.SetLoop(false);
    emitter_.SetDuration(1);
    // The emitter has been playing since it was made, so this begins a new run under the changed
    // settings.
    emitter_.Stop();
    emitter_.Play();
    world_.RunFrames(7);
    EXPECT_TRUE(emitter_.IsEmitting());
    // One second is eight frames. The eighth still sends its particle and then ends emission, so
    // eight are alive later on.
    world_.RunFrames(1);
    EXPECT_FALSE(emitter_.IsEmitting());
    world_.RunFrames(4);
    EXPECT_EQ(emitter_.ParticleCount(), 8);
    EXPECT_TRUE(emitter_.IsPlaying());
}

TEST_F(ParticleTest, ALoopingEmitterGoesOnPastItsDuration) {
    emitter_.SetDuration(0.5f);
    world_.RunFrames(12);
    EXPECT_TRUE(emitter_.IsEmitting());
    EXPECT_EQ(emitter_.ParticleCount(), 12);
}

TEST_F(ParticleTest, BurstsComeAtOnceUpToTheCapacity) {
    emitter_.SetPlayOnAwake(false);
    emitter_.Stop();
    // Emit works on a stopped emitter and does not start it: the live particles alone make it
    // count as playing.
    emitter_.Emit(3);
    EXPECT_EQ(emitter_.ParticleCount(), 3);
    EXPECT_TRUE(emitter_.IsPlaying());
    EXPECT_FALSE(emitter_.IsEmitting());

    emitter_.SetMaxParticles(5);
    // Changing the capacity throws away the live particles, even though three would fit in five.
    EXPECT_EQ(emitter_.ParticleCount(), 0);
    emitter_.Emit(20);
    EXPECT_EQ(emitter_.ParticleCount(), 5);
    emitter_.Play();
    // Three more are due in these frames, but the emitter is full and the count stays at its cap.
    world_.RunFrames(3);
    EXPECT_EQ(emitter_.ParticleCount(), 5);
}

TEST_F(ParticleTest, PlayOnAwakeRestartsAPooledEmitterEachTimeItIsEnabled) {
    world_.RunFrames(4);
    object_.SetActive(false);
    world_.RunFrames(4);
    EXPECT_EQ(emitter_.ParticleCount(), 4);  // nothing moves while inactive
    object_.SetActive(true);
    // Enabling clears the four old particles at once, before another frame runs.
    EXPECT_EQ(emitter_.ParticleCount(), 0);
    EXPECT_TRUE(emitter_.IsEmitting());

    emitter_.SetPlayOnAwake(false);
    emitter_.Stop();
    object_.SetActive(false);
    object_.SetActive(true);
    world_.RunFrames(4);
    EXPECT_FALSE(emitter_.IsPlaying());
}

TEST_F(ParticleTest, PausedGameTimeFreezesParticles) {
    emitter_.SetStartLifetime(0.5f);
    world_.RunFrames(2);
    world_.Time().SetTimeScale(0);
    // At normal speed both would be dead four frames after they appeared; 50 frames at scale zero
    // age nothing and emit nothing.
    world_.RunFrames(50);
    EXPECT_EQ(emitter_.ParticleCount(), 2);
}

struct SpaceCase {
    std::string name;
    SimulationSpace space;
    float xAfterTheEmitterMoved;
};

class SimulationSpaceTest : public ParticleTest, public ::testing::WithParamInterface<SpaceCase> {};

INSTANTIATE_TEST_SUITE_P(Spaces, SimulationSpaceTest,
                         ::testing::Values(SpaceCase{"WorldParticlesStayBehind", SimulationSpace::World, 0.5f},
                                           SpaceCase{"LocalParticlesMoveWithTheEmitter", SimulationSpace::Local, 5.5f}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(SimulationSpaceTest, ParticlesFlyAlongTheDirectionAndFall) {
    emitter_.SetPlayOnAwake(false);
    emitter_.Stop();
    emitter_.SetSimulationSpace(GetParam().space);
    // A size of zero shrinks the bounds to a point, so their centre is the particle's position.
    emitter_.SetStartSize(0);
    emitter_.SetStartSpeed(2);
    emitter_.SetDirection(0);
    emitter_.SetSpread(0);
    emitter_.SetGravity({0, -8});
    emitter_.Emit(1);
    world_.RunFrames(1);  // velocity (2, -1) after the pull, then an eighth of a second of it
    EXPECT_NEAR(emitter_.WorldBounds().Center().x, 0.25f, 1e-5f);
    EXPECT_NEAR(emitter_.WorldBounds().Center().y, -0.125f, 1e-5f);

    object_.SetLocalPosition({5, 0, 0});
    // The second frame makes the velocity (2, −2), which adds 0.25 and −0.25: x is 0.5 and y is
    // −0.375. The emitter's shift of 5 is added in local space alone, giving 5.5.
    world_.RunFrames(1);
    EXPECT_NEAR(emitter_.WorldBounds().Center().x, GetParam().xAfterTheEmitterMoved, 1e-5f);
    EXPECT_NEAR(emitter_.WorldBounds().Center().y, -0.375f, 1e-5f);
}

TEST_F(ParticleTest, ATurnedEmitterSendsParticlesItsWay) {
    emitter_.SetPlayOnAwake(false);
    emitter_.Stop();
    emitter_.SetSimulationSpace(SimulationSpace::World);
    emitter_.SetStartSize(0);
    emitter_.SetStartSpeed(8);
    emitter_.SetSpread(0);  // straight along its up
    object_.SetLocalRotation(90);
    emitter_.Emit(1);
    world_.RunFrames(1);
    // Turned 90 degrees counter-clockwise, up becomes −x; 8 units a second for an eighth of a
    // second is 1 unit.
    EXPECT_NEAR(emitter_.WorldBounds().Center().x, -1, 1e-5f);
    EXPECT_NEAR(emitter_.WorldBounds().Center().y, 0, 1e-5f);
}

// ---- drawing ---------------------------------------------------------------

class ParticleDrawingTest : public RenderWorldTest {
protected:
    ParticleDrawingTest() { world_.SetHeadlessFrameSeconds(kFrame); }
};

TEST_F(ParticleDrawingTest, ParticlesAreSquaresColouredAlongTheirLives) {
    ParticleEmitter& emitter = world_.CreateObject("confetti").AddComponent<ParticleEmitter>();
    emitter.SetPlayOnAwake(false);
    emitter.Stop();
    emitter.SetStartSpeed(0);
    emitter.SetStartSize(0.1f);
    emitter.SetStartLifetime(1);
    emitter.SetStartColor({1, 0, 0});
    emitter.SetEndColor(Color{0, 0, 1});
    emitter.Emit(1);
    for (int i = 0; i < 4; ++i) DrawFrame();  // half its life

    // Half way from red to blue is half of both, 0x80 each. A size of 0.1 units is 10 pixels,
    // columns and rows 27 to 36, so 28 is inside while 25 and 38 are outside.
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), 0x800080ff, 3));
    EXPECT_TRUE(PixelNear(PixelAt(28, 28), 0x800080ff, 3));
    EXPECT_TRUE(PixelNear(PixelAt(25, 32), kBlack));
    EXPECT_TRUE(PixelNear(PixelAt(32, 38), kBlack));
    EXPECT_TRUE(errors_.Lines().empty());
}

}  // namespace
}  // namespace rt::testing
