#pragma once
// The lucky wheel's screen: eight sectors with the rand table's prizes, the
// spins left, the multiplier waiting for the next prize, the spin button and,
// once the day's spins are used, a video that gives more while the day's
// refills last.
//
// A spin is settled in the record the moment it is tapped: the spin taken
// and its prize paid in one save that reaches the disk at once. The wheel
// then only shows what was drawn, turning for five seconds; its end brings
// the reward notice, or the box screen for a box. Paying at the stop instead
// would leave, while the wheel turns, a saved record with the spin gone and
// no prize: a kill then would lose the prize. Closing the screen mid-spin
// ends the turning at once and shows the outcome, so nothing is paid twice
// and nothing drawn is lost.

#include <array>
#include <optional>

#include "data/lucky_wheel.hpp"
#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace rt

class OpenBoxPanel;

/// Degrees the wheel turns to stop with `row`'s sector under the pointer:
/// five turns clockwise, then the sector's own place (22.5° + 45° per row).
float WheelSpinDegrees(int row);

class RandPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    static constexpr float kSpinSeconds = 5;
    /// Where a sector's picture and label sit, from the wheel's centre.
    static constexpr float kSectorRadius = 250;

    // Parts of the screen's tree.
    std::array<rt::Image*, data::kWheelSectors> images{};
    std::array<rt::Text*, data::kWheelSectors> texts{};
    /// The wheel that turns, with the sectors on it.
    rt::Object* center = nullptr;
    rt::Button* randBtn = nullptr;
    rt::Button* addRandBtn = nullptr;
    rt::Text* addRandText = nullptr;
    rt::Text* multipleText = nullptr;
    rt::Text* countText = nullptr;
    /// The box screen a box prize opens.
    rt::Ref<OpenBoxPanel> openBoxPanel;
    VideoOffer video;

    void Show();
    /// The counts, the multiplier and which button shows.
    void Refresh();
    void OnClickRand();
    /// The wheel stopped: the notice of what the spin paid, or the box screen.
    void OnCompleteSpin();
    void OnClickAddRand();
    void OnAddRandWatched(bool complete);
    /// Nothing to do: the screen stays as it is.
    void OnAddRandFailedToShow() {}
    void OnClickClose();
    /// The close animation ended: the screen hides.
    void OutFinsh();

    bool IsOpen() const { return open_; }
    bool IsSpinning() const { return autoShowRandData.has_value(); }

    void Update() override;

private:
    /// The spin settled, shown until the wheel stops.
    std::optional<data::SpinOutcome> autoShowRandData;
    /// The day whose counters the screen shows; a new day's are shown as they come.
    int shownRandDay_ = -1;
    bool open_ = false;
};

/// The screen from ui/rand_panel.json under `parent`, hidden; null when the layout cannot be read.
RandPanel* BuildRandPanel(rt::World& world, rt::Object* parent);
