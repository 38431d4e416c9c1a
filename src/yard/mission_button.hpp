#pragma once
// One mission's row in the missions popup, borrowed from the object pool: its
// number, what it asks for, the progress, the reward, and per state the skip
// button (the active mission), the claim button (completed, not claimed), the
// tick (claimed) or the "skipped" mark. A mission still ahead shows only its
// number and "???". The looks per state are the game settings' colours.

#include <string_view>

#include "foundation/object_pooler.hpp"
#include "foundation/poolable_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
}  // namespace rt

class BaseMission;
class MissionsPopup;

class MissionButton : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "MissionButton"; }
    static constexpr float kPopSeconds = 0.25f;

    /// The popup that lists it, while it is borrowed.
    rt::Ref<MissionsPopup> Popup;
    /// 1-based place in the chain.
    int missionNumber = 0;

    // Parts of the row's own tree.
    rt::Text* explanationText = nullptr;
    rt::Text* progressText = nullptr;
    rt::Text* numberText = nullptr;
    rt::Text* rewardAmountText = nullptr;
    rt::Text* skipPriceText = nullptr;
    rt::Object* skippedText = nullptr;
    rt::Text* claimText = nullptr;
    rt::Image* background = nullptr;
    rt::Object* claimedTick = nullptr;
    rt::Image* progressBackground = nullptr;
    rt::Button* skipButton = nullptr;
    rt::Button* claimButton = nullptr;
    rt::Object* rewardGroup = nullptr;
    rt::Object* detailGroup = nullptr;
    /// Where the reward's rubies start their flight.
    rt::Object* rubyIcon = nullptr;

    /// The mission this row shows, from the scene's chain; none outside it.
    BaseMission* MissionInfo() const;
    /// Fills the row for mission `number` (1-based) as it stands now.
    void Initialize(int number, bool active);
    /// Grows in from nothing after `delay` seconds.
    void PopIn(float delay);
    void SkipButtonPressed();
    void ClaimButtonPressed();
    /// The reward's ruby icon, in world space (the start of its flight).
    rt::Vec3 RubyPos() const;

    void Init() override {}
    void CleanUp() override;

private:
    void ShowState(BaseMission& mission, bool active);
};

/// The pool's row of mission buttons, from ui/mission_button.json: one per
/// mission of the game's chain, more made when a longer chain needs them.
Quorvane::ObjectPoolItem MissionButtonPoolRow();
