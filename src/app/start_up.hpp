#pragma once
// The start of a game: the loading manager, the splash over everything while
// the tables load, then the home screen, with the settings screen it opens
// and the popup layer above all of them. The screens sit below the scene
// object "Root", whose labels the data manager translates once the language
// table is in.
//
// The home screen is chosen in one place (ChooseHomeScreen in start_up.cpp):
// the car yard once the game has one, else the quick-race screen. The game
// flow brings the chosen one back after a race.

#include "platform/core/ref.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

namespace Quorvane::Popup {
class PopupManager;
}  // namespace Quorvane::Popup

class HomePanel;
class SettingPanel;
class Splash;
struct RaceScene;

struct StartUpScreens {
    rt::Ref<Splash> splash;
    rt::Ref<HomePanel> homePanel;
    rt::Ref<SettingPanel> settingPanel;
    rt::Ref<Quorvane::Popup::PopupManager> popups;
    /// What shows once the splash has gone.
    rt::Ref<rt::Object> homeScreen;
};

/// Builds the start-up screens over a race scene and shows the splash.
StartUpScreens BuildStartUp(rt::World& world, const RaceScene& race);
