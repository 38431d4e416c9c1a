#pragma once
// The mode button of the menus: it switches between racing against the
// level's computer drivers and racing alone, and shows the player's rank and
// best score. Until enough challenges unlock the choice it shows a lock and
// what unlocks it, and a tap only shakes that line. Once the choice is open a
// notification dot invites the player, until the first race against drivers
// is chosen.

#include "foundation/base_behaviour.hpp"
#include "platform/render/graphics.hpp"

#include <string_view>

namespace rt {
class Image;
class Object;
class Text;
}  // namespace rt

class MenuButtonItem;

class GameModeController : public Quorvane::BaseBehaviour {
public:
    static constexpr float kLockedAlpha = 0.75f;
    static constexpr float kShakeDegrees = 10;
    static constexpr float kShakeSeconds = 0.3f;

    // Art, set as the button is built.
    rt::SpriteRef multiplayerIcon;
    rt::SpriteRef singlePlayerIcon;
    rt::SpriteRef lockIcon;
    rt::SpriteRef lockedBackground;
    rt::SpriteRef normalBackground;

    // Parts of the button's own tree.
    rt::Image* modeImage = nullptr;
    rt::Image* rankFill = nullptr;
    rt::Text* rankText = nullptr;
    rt::Text* highScoreText = nullptr;
    rt::Text* tapToSwitchText = nullptr;
    /// One of the three is shown at a time.
    rt::Object* multiplayerContainer = nullptr;
    rt::Object* singlePlayerContainer = nullptr;
    rt::Object* lockedContainer = nullptr;
    rt::Image* buttonBackground = nullptr;
    MenuButtonItem* buttonItem = nullptr;

    /// The button was tapped.
    void OnSwitchButtonTap();
    /// Shows the mode given, or the lock while the choice is closed.
    void UpdateUI(bool isMultiplayer);

    void Start() override;

private:
    void ShowUnlocked(bool isMultiplayer);
    void ShowLocked();
    void SetBackgroundAlpha(float alpha);
};

/// Makes a mode button of `button`, a layout element with a button and an
/// image, the children Icon, Versus (Rank, RankBar/Fill), Solo (Best),
/// Locked, TapToSwitch and Dot (as in ui/home_panel.json), and the art of
/// sprites/ui/. Any screen may host one; `layoutFile` names it in the log.
GameModeController& BuildModeButton(rt::Object& button, std::string_view layoutFile);
