// The HUD over real races, as the race camera frames them on the 540 × 960
// window and on a phone's taller screen (1080 × 2340): whatever the car's speed, the
// ranking list and the level bar never cover the player's car, nor the pin
// of the turn it is heading for while that pin is on screen; and during the
// countdown the big beat stays clear of every name and pointer on the grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/race_scene.hpp"
#include "platform/core/bounds.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "platform/system/random.hpp"
#include "platform/ui/rect_transform.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/pin.hpp"
#include "race/race_recorder.hpp"
#include "screens/countdown_display.hpp"
#include "screens/level_panel_handler.hpp"
#include "screens/racing_panel_handler.hpp"
#include "screens/ranking_indicator_handler.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_measuring_device.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

constexpr std::uint64_t kSeed = 20261223;
constexpr int kFrameCap = 60 * 60 * 5;

struct PlayCase {
    const char* name;
    rt::Vec2 screen;
    int level;
    int carId;

    friend void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }
};

/// What a camera shows of a box in the world, in screen points.
rt::Bounds OnScreen(const rt::Camera& camera, const rt::Bounds& world) {
    const std::array<rt::Vec2, 4> corners{world.min, world.max, rt::Vec2{world.min.x, world.max.y},
                                          rt::Vec2{world.max.x, world.min.y}};
    std::array<rt::Vec2, 4> shown{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        shown[i] = camera.WorldToScreenPoint({corners[i].x, corners[i].y, 0}).xy();
    }
    return rt::Bounds::Around(shown);
}

/// A UI element's rect, in screen points (a canvas's world space).
rt::Bounds OnScreen(rt::Object& element) {
    const std::array<rt::Vec2, 4> corners = rt::RectTransform::Of(element).GetWorldCorners();
    return rt::Bounds::Around(corners);
}

class HudInPlayTest : public ::testing::TestWithParam<PlayCase> {
protected:
    HudInPlayTest() {
        rt::Random::Shared().Seed(kSeed + static_cast<std::uint64_t>(GetParam().level));
        scene_ = BuildRaceScene(world_);
        const RaceControlSettings settings{.level = GetParam().level, .carId = GetParam().carId, .autopilot = true};
        recorder_ = AddRaceControls(world_, scene_, settings).recorder.Get();
    }

    const rt::Camera& Camera() { return *world_.FindObjectOfType<rt::Camera>(); }

    /// The rows of the ranking list shown, and the level bar.
    std::vector<rt::Bounds> HudShown() {
        std::vector<rt::Bounds> shown;
        if (!scene_.hud.root->ActiveInHierarchy()) return shown;
        for (RankingIndicatorHandler* row : scene_.hud.racingBar->indicatorHandlers) {
            if (row->GetObject().ActiveInHierarchy()) shown.push_back(OnScreen(row->GetObject()));
        }
        if (scene_.hud.levelBar->GetObject().ActiveInHierarchy()) shown.push_back(OnScreen(scene_.hud.levelBar->GetObject()));
        return shown;
    }

    /// Counts, on a racing frame, what the player must see that lies under the HUD.
    void LookUnderTheHud() {
        const Car* player = scene_.carFactory->PlayerCar();
        if (!player || player->IsDeath || player->IsRaceOver()) return;
        const rt::Bounds car = OnScreen(Camera(), player->carSR->WorldBounds());
        const Pin* pin = player->IsRotationStarted() ? nullptr : player->TargetPin();
        const rt::Vec2 pinAt = pin ? Camera().WorldToScreenPoint(pin->GetObject().Position()).xy() : rt::Vec2{-1, -1};
        for (const rt::Bounds& panel : HudShown()) {
            if (panel.Intersects(car)) ++carCovered_;
            if (panel.Contains(pinAt)) ++pinCovered_;
        }
    }

    /// The grid's labels and the countdown's beat, on a frame of the countdown.
    void LookAtTheGrid() {
        const rt::Bounds shownBeat = OnScreen(*countdown_->GetObject().Find("Beat"));
        for (const rt::Ref<Car>& car : scene_.carFactory->carList) {
            if (!car) continue;
            const rt::Renderer* label = car->IsPlayer() ? static_cast<const rt::Renderer*>(car->playerPointer)
                                                        : car->driverNameText;
            if (!label->GetObject().ActiveInHierarchy()) continue;
            if (OnScreen(Camera(), label->WorldBounds()).Intersects(shownBeat)) ++labelsCovered_;
        }
    }

    bool RaceToTheEnd() {
        return world_.RunUntil(
            [this] {
                if (!countdown_) countdown_ = world_.FindObjectOfType<CountdownDisplay>(true);
                if (scene_.gameManager->IsStarted()) {
                    LookUnderTheHud();
                } else if (countdown_ && countdown_->GetObject().ActiveInHierarchy()) {
                    LookAtTheGrid();
                }
                return recorder_->IsOver();
            },
            kFrameCap);
    }

    rt::testing::CapturedErrors errors_;  // and quiet: a race logs every road level switch and ad
    // The screen, at a twentieth of its size; the names measure themselves with the real fonts.
    rt::testing::ScopedMeasuringDevice screen_{GetParam().screen / 20};
    rt::testing::ScopedSandbox sandbox_{"hud_in_play"};
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
    CountdownDisplay* countdown_ = nullptr;
    int carCovered_ = 0, pinCovered_ = 0, labelsCovered_ = 0;
};

TEST_P(HudInPlayTest, TheHudLeavesTheCarItsComingPinAndTheGridsNamesInSight) {
    ASSERT_TRUE(RaceToTheEnd());
    EXPECT_EQ(carCovered_, 0) << "racing frames with the player's car under the HUD";
    EXPECT_EQ(pinCovered_, 0) << "racing frames with the coming pin under the HUD";
    EXPECT_EQ(labelsCovered_, 0) << "countdown frames with a name or pointer under the beat";
}

constexpr rt::Vec2 kWindow{540, 960};
constexpr rt::Vec2 kPhone{1080, 2340};

INSTANTIATE_TEST_SUITE_P(Races, HudInPlayTest,
                         ::testing::Values(PlayCase{"WindowFastCar", kWindow, 24, 30},
                                           PlayCase{"PhoneSlowCar", kPhone, 12, 1}),
                         [](const ::testing::TestParamInfo<PlayCase>& c) { return std::string(c.param.name); });

}  // namespace
