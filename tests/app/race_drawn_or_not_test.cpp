// A headless run draws only the frame it saves, so what a race does must not
// depend on whether its frames are drawn: the same seeded race, with the
// autopilot at the wheel, drawn every frame by the software renderer or never,
// is in the same place frame for frame, and its recorder tells the same.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/race_scene.hpp"
#include "data/data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/graphics.hpp"
#include "platform/system/random.hpp"
#include "race/car.hpp"
#include "race/game_manager.hpp"
#include "race/race_recorder.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// The countdown, then the field a second and a half into the race (a
// difference in any step shows in every car's place from then on).
constexpr int kFramesRacing = 90;
constexpr int kFrameCap = 600;

struct PlayedRace {
    bool started = false;
    std::string summary;  // the recorder's JSON
    std::string field;    // every car's place, heading and speed
};

PlayedRace PlayRace(bool drawn) {
    const rt::testing::ScopedSandbox sandbox("race-drawn-or-not");
    rt::Random::Shared().Seed(20261225);
    // A small output: what is drawn matters here, not how finely.
    const std::unique_ptr<rt::Graphics> graphics = rt::Graphics::CreateHeadless(108, 192);
    rt::Graphics::SetCurrent(graphics.get());
    graphics->SetFrameDrawn(drawn);
    PlayedRace played;
    {
        rt::World world;
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        const RaceScene scene = BuildRaceScene(world);
        world.RunUntil([] { return DataManager::Instance()->init(); }, 600);
        const RaceControls controls = AddRaceControls(world, scene, {.level = 1, .carId = 2, .autopilot = true});
        int racing = 0;
        for (int frame = 0; frame < kFrameCap && racing < kFramesRacing; ++frame) {
            if (drawn) graphics->Clear(rt::Color::Black());
            world.RunFrame(world.HeadlessFrameSeconds());
            if (scene.gameManager->IsStarted()) ++racing;
        }
        played.started = racing == kFramesRacing;
        played.summary = controls.recorder->Summary().ToJson();
        for (const Car* car : world.FindObjectsOfType<Car>()) {
            const rt::Object& object = car->GetObject();
            played.field += fmt::format("{} at ({:.6f}, {:.6f}) heading {:.6f}\n", object.Name(), object.Position().x,
                                        object.Position().y, object.Rotation());
        }
    }
    rt::Graphics::SetCurrent(nullptr);
    return played;
}

TEST(RaceDrawnOrNot, PlaysTheSameWhetherItsFramesAreDrawnOrNot) {
    const rt::testing::ScopedEnv videoDriver("SDL_VIDEODRIVER", "offscreen");
    const rt::testing::FailOnLoggedErrors errors;
    const PlayedRace unseen = PlayRace(false);
    const PlayedRace drawn = PlayRace(true);
    ASSERT_TRUE(drawn.started) << "the race is under way by then";
    EXPECT_FALSE(drawn.field.empty());
    EXPECT_EQ(unseen.summary, drawn.summary);
    EXPECT_EQ(unseen.field, drawn.field);
    errors.Check();
}

}  // namespace
