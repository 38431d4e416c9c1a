// The gallery's physics demo run headless for a few laps: the car keeps its
// radius round the pin, the wall stops it, and the gate counts each pass once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/box_collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"
#include "screens/gallery_car_driver.hpp"
#include "screens/gallery_gate.hpp"
#include "screens/gallery_physics_demo.hpp"
#include "support/captured_log.hpp"

namespace {

using Phase = GalleryCarDriver::Phase;

// The tests here step the demo one frame at a time and judge it by what is seen at the end of each
// frame. RunLaps compares the driver's phase and lap with those of the frame before, and turns the
// changes into records: a swing when the car hooks on, a stop when it halts, the gate's count when
// a lap ends. The tests then read only those records and the log, so RunLaps has to come first in
// each of them.
struct Swing {
    float hookedRadius = 0;
    float worstDrift = 0;  // from the hooked radius
    float highest = -1e9f;
};

class GalleryPhysicsDemoTest : public ::testing::Test {
protected:
    static constexpr int kLaps = 3;
    // A frame is 0.02 s here, so 400 frames give the car 8 simulated seconds a lap. A car that
    // gets stuck ends the loop and fails the test instead of hanging it.
    static constexpr int kFramesPerLapAtMost = 400;

    GalleryPhysicsDemoTest() {
        // One physics step a frame.
        world.Time().SetFixedDeltaTime(0.02f);
        world.SetHeadlessFrameSeconds(0.02f);
    }

    /// Runs until the car begins lap `laps + 1`, noting every swing and every stop.
    void RunLaps(int laps) {
        // Read before the first frame, so that only changes made during the run count as entering
        // a phase or ending a lap.
        Phase previous = driver.CurrentPhase();
        int lap = driver.Lap();
        for (int frame = 0; frame < laps * kFramesPerLapAtMost && driver.Lap() <= laps; ++frame) {
            world.RunFrames(1);
            const Phase phase = driver.CurrentPhase();
            const float radius = Distance(car.Position().xy(), driver.PinPosition());
            // The radius at the end of the first swinging frame becomes the reference that later
            // frames are measured against.
            if (phase == Phase::Swinging && previous != Phase::Swinging) swings.push_back({radius});
            if (phase == Phase::Swinging) {
                Swing& swing = swings.back();
                swing.worstDrift = std::max(swing.worstDrift, std::abs(radius - swing.hookedRadius));
                swing.highest = std::max(swing.highest, car.Position().y);
            }
            if (phase == Phase::Stopped && previous != Phase::Stopped) stops.push_back(car.Position().xy());
            // Taken in the very frame the lap number changes, and before the loop tests its
            // condition, so the last lap leaves its entry too.
            if (driver.Lap() != lap) entriesAtLapEnd.push_back(gate.Entries());
            previous = phase;
            lap = driver.Lap();
        }
        // A failed ASSERT returns from this helper only and the calling test goes on, so the tests
        // compare the sizes of the records before trusting them.
        ASSERT_EQ(driver.Lap(), laps + 1) << "the laps did not finish in time";
    }

    rt::testing::CapturedLog log;
    rt::World world;
    // Members are initialised in the order they are declared: the world before the demo built in
    // it, and the demo before the car and gate found through it.
    GalleryCarDriver& driver = BuildGalleryPhysicsDemo(world);
    rt::Object& car = driver.GetObject();
    GalleryGate& gate = *world.FindObjectOfType<GalleryGate>();
    std::vector<Swing> swings;
    std::vector<rt::Vec2> stops;
    std::vector<int> entriesAtLapEnd;
};

TEST_F(GalleryPhysicsDemoTest, TheSwingKeepsItsRadiusAndGoesOverThePin) {
    RunLaps(kLaps);
    ASSERT_EQ(swings.size(), static_cast<std::size_t>(kLaps));
    for (const Swing& swing : swings) {
        EXPECT_NEAR(swing.hookedRadius, 1.4f, 0.1f);
        EXPECT_LT(swing.worstDrift, 0.02f) << "of " << swing.hookedRadius;
        // At a radius of 1.4 the car must get more than 1.33 above the pin, which a car swinging
        // back halfway would not reach. The missing 5% allows for a top that falls between two
        // frames.
        EXPECT_GT(swing.highest, driver.PinPosition().y + swing.hookedRadius * 0.95f);
    }
}

TEST_F(GalleryPhysicsDemoTest, TheGateCountsEachPassOnceAndLogsIt) {
    RunLaps(kLaps);
    // The counts are running totals, so a pass counted twice in the first lap would already show
    // as 2 in the first entry.
    EXPECT_EQ(entriesAtLapEnd, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.LinesStartingWith("Gallery gate: GalleryCar entered").size(), static_cast<std::size_t>(kLaps));
}

TEST_F(GalleryPhysicsDemoTest, TheWallStopsTheCarShortOfIt) {
    RunLaps(kLaps);
    const rt::Object& wall = *world.Find("GalleryWall");
    const float wallTop = wall.Position().y + wall.GetComponent<rt::BoxCollider2D>()->Size().y / 2;
    ASSERT_EQ(stops.size(), static_cast<std::size_t>(kLaps));
    for (const rt::Vec2 stop : stops) {
        // The car points down the lane, its nose 0.45 below its centre.
        EXPECT_GT(stop.y - 0.45f, wallTop - 0.05f);
        // With the wall's top at y 2, the car's centre must come to rest between 2.40 and 2.55.
        EXPECT_LT(stop.y - 0.45f, wallTop + 0.1f);
    }
}

}  // namespace
