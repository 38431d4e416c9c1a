#include "app/start_up.hpp"

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "foundation/blur_once.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "race/game_manager.hpp"
#include "screens/car_loading_manager.hpp"
#include "screens/code_ui.hpp"
#include "screens/home_panel.hpp"
#include "screens/setting_panel.hpp"
#include "screens/setting_switches.hpp"
#include "screens/shop_panel.hpp"
#include "screens/splash.hpp"
#include "yard/car_shop_panel.hpp"
#include "yard/idle_income_screens.hpp"
#include "yard/like_panel.hpp"
#include "yard/main_panel.hpp"
#include "yard/new_car_panel.hpp"
#include "yard/no_more_gold_panel.hpp"
#include "yard/reward_screens.hpp"

namespace {

// Over every screen, under nothing.
constexpr int kPopupSortingOrder = 80;

// The yard's screens of cars: the car shop, the new-car screen with the
// rating request after it, and the gold-for-video offer.
void BuildCarScreens(rt::World& world, rt::Object& root, MainPanel& yard) {
    if (CarShopPanel* shop = BuildCarShopPanel(world, &root)) {
        shop->mainPanel = &yard;
        yard.carShopPanel = shop;
    }
    if (NewCarPanel* newCar = BuildNewCarPanel(world, &root)) {
        newCar->mainPanel = &yard;
        newCar->likePanel = BuildLikePanel(world, &root);
        yard.newCarPanel = newCar;
    }
    yard.noMoreGoldPanel = BuildNoMoreGoldPanel(world, &root);
}

// The car yard is home; without it the quick-race screen takes its place,
// and the game flow brings it back after a race.
rt::Object* ChooseHomeScreen(rt::World& world, rt::Object& root, rt::Object* yard, StartUpScreens& screens) {
    if (yard) {
        if (auto* panel = yard->GetComponent<MainPanel>()) {
            panel->settingPanel = screens.settingPanel;
            panel->shopPanel = BuildShopPanel(world, &root);
            BuildCarScreens(world, root, *panel);
            BuildIdleIncomeScreens(world, root, *panel);
            BuildRewardScreens(world, root, *panel);
        }
        return yard;
    }
    screens.homePanel = BuildHomePanel(world, &root, screens.settingPanel.Get());
    if (!screens.homePanel) return nullptr;
    if (GameManager* game = world.FindObjectOfType<GameManager>(true)) game->homePanel = &screens.homePanel->GetObject();
    return &screens.homePanel->GetObject();
}

// The frosted backdrop behind the settings is a picture of what the scene's cameras show.
void FrostSettingsBackdrop(rt::World& world, SettingPanel& settings) {
    if (!settings.backdropBlur) return;
    for (rt::Camera* camera : world.FindObjectsOfType<rt::Camera>(true)) settings.backdropBlur->cameraList.emplace_back(camera);
}

Quorvane::Popup::PopupManager& AddPopupLayer(rt::World& world, rt::Object& root) {
    rt::Object& layer = code_ui::Overlay(world, "PopupManager", kPopupSortingOrder);
    layer.SetParent(&root, false);
    return layer.AddComponent<Quorvane::Popup::PopupManager>();
}

// The splash follows the loading, and gives way to the home screen.
void ShowSplash(Splash& splash, const rt::Ref<rt::Object>& homeScreen) {
    if (DataManager* data = DataManager::Instance()) {
        data->OnLoadProgress.Add(splash, [&splash](float progress) { splash.RefreshProgress(progress); });
    }
    splash.OnHidden.Add(splash, [homeScreen] {
        if (homeScreen) homeScreen->SetActive(true);
    });
    splash.Show();
}

}  // namespace

StartUpScreens BuildStartUp(rt::World& world, rt::Object* yard) {
    world.CreateObject("LoadingManager").AddComponent<CarLoadingManager>();
    rt::Object& root = world.CreateObject("Root");
    StartUpScreens screens;
    screens.settingPanel = BuildSettingPanel(world, &root);
    if (SettingPanel* settings = screens.settingPanel.Get()) {
        ConnectSettingSwitches(*settings);
        FrostSettingsBackdrop(world, *settings);
    }
    screens.homeScreen = ChooseHomeScreen(world, root, yard, screens);
    screens.popups = &AddPopupLayer(world, root);
    TranslateWhenTablesAreIn(root);
    screens.splash = BuildSplash(world, &root);
    if (screens.splash) {
        // Nothing of the home screen happens behind the splash (a new
        // player's first race would start there).
        if (screens.homeScreen) screens.homeScreen->SetActive(false);
        ShowSplash(*screens.splash, screens.homeScreen);
    } else if (screens.homeScreen) {
        screens.homeScreen->SetActive(true);
    }
    return screens;
}
