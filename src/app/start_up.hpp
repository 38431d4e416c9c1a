#pragma once
// The start of a game: the loading manager, the splash over everything while
// the tables load, then the home screen, with the settings screen it opens
// and the popup layer above all of them. The screens sit below the scene
// object "Root", whose labels the data manager translates once the language
// table is in.
//
// The home screen is the car yard; without one (its layout could not be
// read, or a scene built without it) it is the quick-race screen, which the
// game flow then brings back after a race.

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

struct StartUpScreens {
    rt::Ref<Splash> splash;
    /// Only when there is no car yard.
    rt::Ref<HomePanel> homePanel;
    rt::Ref<SettingPanel> settingPanel;
    rt::Ref<Quorvane::Popup::PopupManager> popups;
    /// What shows once the splash has gone.
    rt::Ref<rt::Object> homeScreen;
};

/// Builds the start-up screens over the world's race scene and shows the
/// splash; `yard` is the car yard's screen, or null when there is none.
StartUpScreens BuildStartUp(rt::World& world, rt::Object* yard);
