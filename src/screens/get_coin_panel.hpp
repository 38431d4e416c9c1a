#pragma once
// The reward notice most reward screens end with: a plus sign and the amount
// beside a gold or a diamond icon, floating over every screen for a second
// and a half. Several notices may be up at once; they never catch touches.
// Type 2 is gold (the amount shortened, "+1.23K"), type 1 diamonds (the
// plain number, "+50").

#include "foundation/big_amount.hpp"
#include "foundation/scene_singleton.hpp"
#include "platform/core/template.hpp"

namespace rt {
class World;
}

class GetCoinPanel : public Quorvane::SceneSingleton<GetCoinPanel> {
public:
    static constexpr int kDiamond = 1;
    static constexpr int kGold = 2;
    static constexpr float kShowSeconds = 1.5f;

    /// One notice, with the children "Gold", "Diamond" (icons) and "Count".
    rt::Template normalTrans;

    void Show(const Quorvane::BigAmount& count, int type);
};

/// The notice layer, from ui/get_coin_panel.json and ui/get_coin_notice.json.
GetCoinPanel& BuildGetCoinPanel(rt::World& world);
