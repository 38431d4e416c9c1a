/*
 * Shows the shop and passes purchases to the store. Refresh fills the labels from the shop table,
 * with ShowPrices preferring the store's prices, and runs on each Show and after a completed
 * purchase while the panel is open. A press ends in Request, which puts up the loading popup and
 * calls Buy; the store's finished signal, hooked up in Awake, takes it down again. One index runs
 * through it: 0 is the first-pay pack and 1 to 4 the diamond packs, in priceList, the shop table
 * and Products::All alike.
 */
#include "screens/shop_panel.hpp"

#include <optional>
#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/anim_helper.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "screens/layout_part.hpp"
#include "screens/popup_loading.hpp"
#include "services/products.hpp"
#include "services/sound_manager.hpp"
#include "services/store.hpp"

namespace {

constexpr std::string_view kLayout = "ui/shop_panel.json";

// The panel grows to hold the first-pay block, and its packs move down under it.
constexpr rt::Vec2 kSizeWithFirstPay{880, 1040};
// Without the block the height drops by 200 and the centre rises by 100, so change the four values
// together.
constexpr rt::Vec2 kSizeWithoutFirstPay{880, 840};
constexpr rt::Vec2 kCenterWithFirstPay{0, -90};
constexpr rt::Vec2 kCenterWithoutFirstPay{0, 10};

void SetText(rt::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

rt::Text* TextAt(rt::Object& root, std::string_view path) { return layout_part::Find<rt::Text>(root, path, kLayout); }

template <class Click>
void OnClick(rt::Object& root, std::string_view path, ShopPanel& panel, Click click) {
    if (auto* button = layout_part::Find<rt::Button>(root, path, kLayout)) button->onClick.Add(panel, click);
}

}  // namespace

void ShopPanel::Awake() {
    // The store outlives every screen; the panel's handlers go with the panel.
    if (Store* store = Store::Instance()) {
        store->OnPurchaseFinished.Add(*this, [this] { HideLoading(); });
        store->OnPurchaseCompleted.Add(*this, [this](const std::string&, int) {
            if (GetObject().ActiveSelf()) Refresh();
        });
    }
}

void ShopPanel::Show() {
    GetObject().SetActive(true);
    Refresh();
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

void ShopPanel::Refresh() {
    DataManager* data = DataManager::Instance();
    // Leaves the labels as they are when the tables cannot be had. ShowPrices uses DataManager
    // without a check of its own and relies on this one.
    if (!data || !data->init()) return;
    const bool offersFirstPay = data->baseConfig().hasPayFirst == 1;
    if (firstGo) firstGo->SetActive(offersFirstPay);
    if (auto* rect = GetObject().Find("root") ? GetObject().Find("root")->GetComponent<rt::RectTransform>() : nullptr) {
        rect->SetSizeDelta(offersFirstPay ? kSizeWithFirstPay : kSizeWithoutFirstPay);
    }
    if (auto* rect = centerGo ? centerGo->GetComponent<rt::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition(offersFirstPay ? kCenterWithFirstPay : kCenterWithoutFirstPay);
    }
    ShowPrices();
    const std::vector<data::Shop>& shops = data->tables.shops;
    // Starts at 1 because row 0 is the first-pay pack. A table with fewer rows fills fewer packs:
    // with 3 rows, packs 1 and 2 are written and the rest keep their text.
    for (int k = 1; k <= kPacks && k < static_cast<int>(shops.size()); ++k) {
        SetText(diamondTextList[k - 1], LanText(lan::kShopDiamondCount, std::to_string(shops[k].diamond)));
        rt::Object* badge = offNodeList[k - 1];
        if (!badge) continue;
        badge->SetActive(!shops[k].off.empty());
        if (auto* off = badge->Find("off") ? badge->Find("off")->GetComponent<rt::Text>() : nullptr) {
            off->SetText(shops[k].off);
        }
    }
    if (!shops.empty()) SetText(firstBuyDesc, LanText(lan::kFirstPayDiamond, std::to_string(shops[0].diamond)));
    // Has to follow ShowPrices, which writes a price into this same label.
    if (data->record.userData.hasBuyFirst) SetText(priceList[0], LanText(lan::kHasFirstPay));
}

// The store's price for this player, or the table's when the store gives none.
void ShopPanel::ShowPrices() {
    const std::vector<data::Shop>& shops = DataManager::Instance()->tables.shops;
    const Store* store = Store::Instance();
    // Row k is priced by product k, so the shop table and Products::All must keep the same order.
    for (std::size_t k = 0; k < priceList.size() && k < shops.size(); ++k) {
        const std::optional<std::string> price =
            store ? store->GetLocalizedProductPrice(*Products::All()[k]) : std::nullopt;
        SetText(priceList[k], price.value_or(shops[k].price));
    }
}

void ShopPanel::BtnOnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // Through the Ref, an animation that outlasts the panel ends without touching it.
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<ShopPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void ShopPanel::OutFinsh() { GetObject().SetActive(false); }

void ShopPanel::BtnOnClickFirstBuy() {
    const DataManager* data = DataManager::Instance();
    if (data && data->record.userData.hasBuyFirst) return;
    Request(0);
}

void ShopPanel::BtnOnClickBuy(int pack) {
    // Keeps an out-of-range number away from Products::All; 0 is refused as well, because the
    // first-pay pack has its own handler with the bought-already check.
    if (pack >= 1 && pack <= kPacks) Request(pack);
}

// The popup shows before the request, so a request that cannot start closes it at once.
void ShopPanel::Request(int product) {
    Store* store = Store::Instance();
    if (!store) return;
    auto* popups = Quorvane::Popup::PopupManager::Instance();
    // A popup still up from an earlier press is reused, so HideLoading has just one to close.
    if (popups && !loadingPopup_) {
        if (PopupLoading* popup = MakePopupLoading(GetWorld())) {
            loadingPopup_ = popup;
            popups->Show(*popup);
        }
    }
    store->Buy(*Products::All()[static_cast<std::size_t>(product)]);
}

void ShopPanel::HideLoading() {
    // The popup may be gone already, in which case only the Ref is cleared.
    if (PopupLoading* popup = loadingPopup_.Get()) popup->Close(0);
    loadingPopup_.Reset();
}

ShopPanel* BuildShopPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<ShopPanel>();
    panel.centerGo = layout_part::Object(root, "root/Center", kLayout);
    panel.firstGo = layout_part::Object(root, "root/Center/First", kLayout);
    panel.firstBuyDesc = TextAt(root, "root/Center/First/Desc");
    panel.priceList[0] = TextAt(root, "root/Center/First/Buy/Price");
    OnClick(root, "root/Center/First/Buy", panel, [&panel] { panel.BtnOnClickFirstBuy(); });
    for (int pack = 1; pack <= ShopPanel::kPacks; ++pack) {
        // Rows in the layout are numbered one above their pack: pack 1 is root/Center/2, pack 4 is
        // root/Center/5.
        const std::string row = "root/Center/" + std::to_string(pack + 1);
        const auto k = static_cast<std::size_t>(pack);
        panel.priceList[k] = TextAt(root, row + "/Buy/Price");
        panel.diamondTextList[k - 1] = TextAt(root, row + "/Amount");
        panel.offNodeList[k - 1] = layout_part::Object(root, row + "/Off", kLayout);
        // Copies pack, since the loop variable is gone by the time a button is pressed.
        OnClick(root, row + "/Buy", panel, [&panel, pack] { panel.BtnOnClickBuy(pack); });
    }
    OnClick(root, "root/Close", panel, [&panel] { panel.BtnOnClickClose(); });
    root.SetActive(false);
    return &panel;
}
