#include "app/start_up.hpp"

#include "app/race_scene.hpp"
#include "data/data_manager.hpp"
#include "foundation/blur_once.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/game_manager.hpp"
#include "screens/car_loading_manager.hpp"
#include "screens/code_ui.hpp"
#include "screens/home_panel.hpp"
#include "screens/setting_panel.hpp"
#include "screens/setting_switches.hpp"
#include "screens/splash.hpp"

namespace {

// Over every screen, under nothing.
constexpr int kPopupSortingOrder = 80;

// The one place the home screen is chosen: the car yard ("MainPanel", the
// game flow's mainPanel), once the game has one, takes the quick-race
// screen's place here; without a yard the quick-race screen is home.
rt::Object* ChooseHomeScreen(const StartUpScreens& screens) {
    return screens.homePanel ? &screens.homePanel->GetObject() : nullptr;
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

// The tables may come in before the screens exist (the packed copies load at
// once), so the screens are translated when they are in, whichever comes first.
void TranslateWhenTablesAreIn(rt::Object& root) {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (data->init()) {
        data->TranslateLabels(root);
    } else {
        data->EventDataLoadFish.Add(root, [&root] {
            if (const DataManager* loaded = DataManager::Instance()) loaded->TranslateLabels(root);
        });
    }
}

}  // namespace

StartUpScreens BuildStartUp(rt::World& world, const RaceScene& race) {
    world.CreateObject("LoadingManager").AddComponent<CarLoadingManager>();
    rt::Object& root = world.CreateObject("Root");
    StartUpScreens screens;
    screens.settingPanel = BuildSettingPanel(world, &root);
    if (SettingPanel* settings = screens.settingPanel.Get()) {
        ConnectSettingSwitches(*settings);
        if (settings->backdropBlur) settings->backdropBlur->cameraList.push_back(race.raceCamera);
    }
    screens.homePanel = BuildHomePanel(world, &root, screens.settingPanel.Get());
    screens.popups = &AddPopupLayer(world, root);
    screens.homeScreen = ChooseHomeScreen(screens);
    if (GameManager* game = race.gameManager.Get()) game->homePanel = screens.homeScreen;
    TranslateWhenTablesAreIn(root);
    screens.splash = BuildSplash(world, &root);
    if (screens.splash) {
        ShowSplash(*screens.splash, screens.homeScreen);
    } else if (screens.homeScreen) {
        screens.homeScreen->SetActive(true);
    }
    return screens;
}
