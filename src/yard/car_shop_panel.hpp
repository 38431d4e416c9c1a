#pragma once
// The car shop: a scrolling list with one row per car of the car table
// (CarShopItem), rebuilt each time it opens, so every row starts from the
// record as it stands. Closing it has the yard's quick buy read its price
// again, since the shop may have bought that car.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/template.hpp"

namespace rt {
class Object;
class RectTransform;
class ScrollRect;
class World;
}  // namespace rt

class MainPanel;

class CarShopPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    /// Canvas units from one row's top to the next.
    static constexpr float kRowPitch = 200;

    /// One row, ui/car_shop_item.json.
    rt::Template carShopItem;
    /// The list; its content holds the rows.
    rt::ScrollRect* scrollRect = nullptr;
    rt::Ref<MainPanel> mainPanel;

    void Show(bool hasFreeBuyCar);
    void BtnOnClickClose();
    /// The close animation ended: the panel hides.
    void OutFinsh();

private:
    void AddRow(rt::RectTransform& content, int carId, bool hasFreeBuyCar);
};

/// The shop from ui/car_shop_panel.json under `parent`, hidden; null when a layout cannot be read.
CarShopPanel* BuildCarShopPanel(rt::World& world, rt::Object* parent);
