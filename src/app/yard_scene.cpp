#include "app/yard_scene.hpp"

#include "app/race_scene.hpp"
#include "platform/core/layer_mask.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/game_manager.hpp"
#include "yard/main_panel.hpp"
#include "yard/yard_screen.hpp"

namespace {

// The yard is all screen: its camera draws no world, it only clears.
constexpr rt::Color kYardClear{0.29f, 0.35f, 0.42f, 1};

rt::Object& YardCamera(rt::World& world) {
    rt::Object& object = world.CreateObject("YardCamera");
    auto& camera = object.AddComponent<rt::Camera>();
    camera.SetCullingMask(rt::LayerMask{});
    camera.SetBackgroundColor(kYardClear);
    return object;
}

}  // namespace

MainPanel* BuildYard(rt::World& world) {
    const RaceScene race = BuildRaceScene(world);
    MainPanel* panel = BuildYardScreen(world);
    GameManager& game = *race.gameManager;
    game.mergeCameraTrans = &YardCamera(world);
    // Until a race starts, the race camera has nothing to show.
    if (race.cameraFollow) race.cameraFollow->GetObject().SetActive(false);
    if (panel) game.mainPanel = &panel->GetObject();
    return panel;
}
