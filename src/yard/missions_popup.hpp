#pragma once
// The missions popup: the whole chain, one pooled MissionButton per mission
// in order, scrolled so that the active mission shows, the seven rows around
// it popping in one after another. A claim or a skip re-reads every row (the
// manager calls back while the popup is open), and a skip scrolls on to the
// mission that became active. The rows go back to the pool as it closes.

#include <vector>

#include "foundation/popup_base.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Object;
class ScrollRect;
class Text;
class World;
}  // namespace rt

class MissionButton;

namespace missions_list {

/// Rows popped in when the popup opens, the rest shown at once.
constexpr int kAnimatedButtons = 7;

/// The list's scroll position (1 the top, 0 the bottom) that shows the
/// active mission (0-based, -1 when none) among `count`.
float ScrollPosition(int activeMission, int count);
/// The 0-based row the pop-in starts from.
int FirstAnimatedButton(int activeMission, int count);

}  // namespace missions_list

class MissionsPopup : public Quorvane::Popup::PopupBase {
public:
    static constexpr float kRowPitch = 210;
    static constexpr float kListPadding = 16;
    static constexpr float kPopStep = 0.1f;
    static constexpr float kScrollSeconds = 0.5f;

    // Parts of the popup's own tree.
    /// The layout parent of the rows.
    rt::Object* missionsList = nullptr;
    rt::ScrollRect* scroll = nullptr;
    /// The player's rubies, which pay for skips.
    rt::Text* balanceText = nullptr;
    /// The rows, mission 1 first.
    std::vector<rt::Ref<MissionButton>> buttons;

    /// Fills the list from the chain as it stands and pops the rows in after `delay`.
    void Init(float delay);
    /// Scrolls on to the active mission.
    void ScrollToNewMission();
    void CloseButtonPressed();
    /// Every row again, as the chain stands now.
    void UpdateButtons();

    void Update() override;

private:
    rt::Routine ScrollAndPop(float delay);
    void LayOutList();
    float ActiveMissionPosition() const;
};

/// A missions popup from ui/missions_popup.json, inactive and ready for
/// PopupManager::Show and then Init; null when the layout cannot be read.
MissionsPopup* MakeMissionsPopup(rt::World& world);
