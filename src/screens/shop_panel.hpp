#pragma once
// The diamond shop: the first-pay pack (while the base table offers it) and
// four diamond packs, each with the store's price for this player. A pressed
// pack shows the loading popup until the store tells the purchase is over,
// paid or not; what a purchase pays is the store's to grant.

#include <array>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Object;
class Text;
class World;
}  // namespace rt

class PopupLoading;

class ShopPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    static constexpr int kPacks = 4;

    // Parts of the panel's tree.
    rt::Object* firstGo = nullptr;
    rt::Object* centerGo = nullptr;
    rt::Text* firstBuyDesc = nullptr;
    /// The first-pay pack's price first, then packs 1..4.
    std::array<rt::Text*, kPacks + 1> priceList{};
    std::array<rt::Text*, kPacks> diamondTextList{};
    /// Each with a child label "off".
    std::array<rt::Object*, kPacks> offNodeList{};

    void Show();
    void BtnOnClickClose();
    /// The close animation ended: the panel hides.
    void OutFinsh();
    void BtnOnClickFirstBuy();
    /// Pack 1..4, the buttons named "2".."5".
    void BtnOnClickBuy(int pack);

    void Awake() override;

private:
    void Refresh();
    void ShowPrices();
    void Request(int product);
    void HideLoading();

    rt::Ref<PopupLoading> loadingPopup_;
};

/// The shop from ui/shop_panel.json under `parent`, hidden; null when the layout cannot be read.
ShopPanel* BuildShopPanel(rt::World& world, rt::Object* parent);
