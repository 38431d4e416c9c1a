/*
 * Builds the shop hidden from two layouts and refills its list on each opening. Show clears the
 * old rows, adds one for each entry of the car table, sizes the content to fit and starts the
 * opening animation. AddRow makes a row from the template, places it, connects its parts and
 * clicks, and has the item fill itself in. Closing tells the yard first, then animates, and hides
 * the panel once the animation has ended.
 */
#include "yard/car_shop_panel.hpp"

#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"
#include "yard/car_shop_item.hpp"
#include "yard/main_panel.hpp"

namespace {

constexpr std::string_view kLayout = "ui/car_shop_panel.json";
constexpr std::string_view kRowLayout = "ui/car_shop_item.json";

template <class T>
T* RowPart(rt::Object& row, std::string_view path) {
    return layout_part::Find<T>(row, path, kRowLayout);
}

template <class Click>
void OnClick(rt::Button* button, CarShopItem& item, Click click) {
    if (button) button->onClick.Add(item, click);
}

CarShopItem& MakeItem(rt::Object& row) {
    auto& item = row.AddComponent<CarShopItem>();
    item.lvText = RowPart<rt::Text>(row, "Level/Text");
    item.nameText = RowPart<rt::Text>(row, "Name");
    item.carBG = layout_part::Object(row, "CarBG", kRowLayout);
    item.car = RowPart<rt::Image>(row, "Car");
    item.goldBtn = RowPart<rt::Button>(row, "Gold");
    item.goldText = RowPart<rt::Text>(row, "Gold/Price");
    item.diamondBtn = RowPart<rt::Button>(row, "Diamond");
    item.diamondText = RowPart<rt::Text>(row, "Diamond/Price");
    item.freeBtn = RowPart<rt::Button>(row, "Free");
    item.lockBtn = layout_part::Object(row, "Lock", kRowLayout);
    // The handlers hold a plain reference to the item, which sits on the same row object that the
    // buttons belong to.
    OnClick(item.goldBtn, item, [&item] { item.OnClickGoldBuy(); });
    OnClick(item.diamondBtn, item, [&item] { item.OnClickDiamondBuy(); });
    OnClick(item.freeBtn, item, [&item] { item.OnClickVideo(); });
    return item;
}

}  // namespace

void CarShopPanel::Show(bool hasFreeBuyCar) {
    Analytics::SendDesignEvent(analytics_events::kCarShopOpen);
    GetObject().SetActive(true);
    rt::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    const DataManager* data = DataManager::Instance();
    // When the list, the row template or the data is missing, the rows stay as they were, but the
    // panel still opens and can be closed.
    if (content && carShopItem && data) {
        // The rows of the last opening go first, or each opening would add another full set.
        for (rt::Object* row : content->GetObject().Children()) GetWorld().Destroy(*row);
        const int rows = static_cast<int>(data->tables.cars.size());
        // Car ids are taken to run from 1 to the table's size without gaps; the id also sets the
        // row's place in the list.
        for (int carId = 1; carId <= rows; ++carId) AddRow(*content, carId, hasFreeBuyCar);
        // The height covers all rows, so 30 cars give 30 * 200 = 6000 units; the width stays as
        // laid out.
        content->SetSizeDelta({content->SizeDelta().x, kRowPitch * static_cast<float>(rows)});
        // A y of 0 brings the list back to its first row, wherever it was scrolled to before.
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

void CarShopPanel::AddRow(rt::RectTransform& content, int carId, bool hasFreeBuyCar) {
    rt::Object& row = GetWorld().Instantiate(carShopItem, &content.GetObject());
    row.SetName("Car" + std::to_string(carId));
    row.SetLocalScale(rt::Vec3::One());
    // Negative y runs down the list: car 1 sits at 0, car 3 at -400.
    rt::RectTransform::Of(row).SetAnchoredPosition({0, -kRowPitch * static_cast<float>(carId - 1)});
    CarShopItem& item = MakeItem(row);
    item.mainPanel = mainPanel;
    item.Init(carId, hasFreeBuyCar);
    // Switched on last, once the texts, prices and buttons are set.
    row.SetActive(true);
}

void CarShopPanel::BtnOnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (MainPanel* yard = mainPanel.Get()) yard->RefrshCloseCarShop();
    // The callback holds a Ref instead of a bare pointer, so if the panel is destroyed before the
    // animation ends, nothing is called on it.
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<CarShopPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void CarShopPanel::OutFinsh() { GetObject().SetActive(false); }

// The caller still has to set mainPanel before Show, since AddRow copies it into each row and a
// row without a yard cannot sell.
CarShopPanel* BuildCarShopPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    const rt::Template row = rt::LoadLayout(kRowLayout);
    // Both layouts are checked before anything is created, so a failed load leaves nothing behind
    // under the parent.
    if (!layout || !row) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<CarShopPanel>();
    panel.carShopItem = row;
    panel.scrollRect = layout_part::Find<rt::ScrollRect>(root, "root/List", kLayout);
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.BtnOnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
