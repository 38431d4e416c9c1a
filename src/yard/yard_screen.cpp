/*
 * Builds the yard's screen by instantiating its layouts, looking parts up by path and storing
 * pointers to them in the components that drive them. Assemble fills the panel in stages whose
 * order matters: buttons and slots first, then the drag input and the tutorial, which point at
 * them, and the click handlers last. The helpers throw when a path or component is missing, so a
 * layout that lacks a part stops the build, while an unreadable main or slot layout gives null.
 */
#include "yard/yard_screen.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "foundation/helper.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "screens/game_mode_controller.hpp"
#include "screens/guide_highlight_mask.hpp"
#include "screens/ruby_flights.hpp"
#include "yard/car_port.hpp"
#include "yard/collider_car.hpp"
#include "yard/daily_rewards_greeting.hpp"
#include "yard/drag_car.hpp"
#include "yard/main_panel.hpp"
#include "yard/main_tutorial.hpp"
#include "yard/mission_button.hpp"
#include "yard/top_tips.hpp"

namespace {

// The columns and rows fix the slot count, 4 * 3 = 12, and the way AddSlot turns an index into a
// place. Slots are numbered row by row from the top left, 0 to 11.
constexpr int kColumns = 4;
constexpr int kRows = 3;
// Slot centres from the board's centre, in canvas units.
constexpr float kColumnStep = 260;
constexpr float kRowStep = 232;
// Tall screens (a notch) keep the top bar clear of the status bar.
constexpr float kNotchDrop = 120;
constexpr rt::Color kCover{0, 0, 0, 0.72f};
constexpr std::string_view kLayoutFile = "ui/main_panel.json";

// A part the layout files promise; a missing one is a broken layout.
template <class T>
T& Part(const rt::Object& root, std::string_view path) {
    // A missing object and an object without the component end in the same throw, so callers can
    // use the returned reference without a check.
    rt::Object* object = root.Find(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) throw std::logic_error(fmt::format("yard screen: no {} at {}", typeid(T).name(), path));
    return *part;
}

// The counterpart of Part for places where the object itself is wanted, to switch, tag or search
// it, rather than one of its components.
rt::Object& Element(const rt::Object& root, std::string_view path) {
    rt::Object* object = root.Find(path);
    if (!object) throw std::logic_error(fmt::format("yard screen: no element at {}", path));
    return *object;
}

// Makes one slot as a child of the board and fills its CarPort from the slot's own layout, so the
// paths here are relative to the slot. The index becomes the name, as in Slot5, and the grid
// place.
CarPort& AddSlot(rt::World& world, const rt::Template& slotLayout, rt::Object& board, int index) {
    rt::Object& slot = world.Instantiate(slotLayout, &board);
    slot.SetName(fmt::format("Slot{}", index));
    slot.SetTag(CarPort::kAreaTag);
    // The remainder gives the column and integer division the row, both shifted so the grid is
    // centred on zero. Index 0 gives -1.5 and -1, index 5 gives -0.5 and 0, index 11 gives 1.5 and
    // 1.
    const float column = static_cast<float>(index % kColumns) - (kColumns - 1) / 2.0f;
    const float row = static_cast<float>(index / kColumns) - (kRows - 1) / 2.0f;
    // The row is negated because y grows upwards and row 0 belongs at the top: index 0 lands at
    // (-390, 232), index 5 at (-130, 0) and index 11 at (390, -232).
    rt::RectTransform::Of(slot).SetAnchoredPosition({column * kColumnStep, -row * kRowStep});
    auto& port = slot.AddComponent<CarPort>();
    port.car = &Part<rt::Image>(slot, "Car");
    port.carShadow = &Part<rt::Image>(slot, "Shadow");
    port.lvGo = &Element(slot, "Level");
    port.lv = &Part<rt::Text>(slot, "Level/Text");
    port.match = &Element(slot, "Match");
    return port;
}

// Needs a full carPortList. The contact areas are copied from it here, and the picture is moved
// behind the board's existing children in sibling order, so a slot added later would be no drop
// area and would be drawn over the picture.
DragCar& AddDragInput(MainPanel& panel, rt::Object& board, rt::Object& sellArea) {
    // The picture is the board's last child, drawn over every slot.
    rt::Object& picture = Element(board, "Picture");
    picture.SetAsLastSibling();
    auto& drag = board.AddComponent<DragCar>();
    drag.car = &Part<rt::Image>(board, "Picture");
    auto& collider = picture.AddComponent<ColliderCar>();
    // The two components point at each other: DragCar sits on the board, its collider on the
    // picture.
    collider.dragCar = &drag;
    for (CarPort* slot : panel.carPortList) collider.areas.emplace_back(&rt::RectTransform::Of(slot->GetObject()));
    // The sell area joins the same list of contacts as the slots; its tag, unlike the slots'
    // kAreaTag, is what sets it apart.
    sellArea.SetTag(DragCar::kSellAreaTag);
    collider.areas.emplace_back(&rt::RectTransform::Of(sellArea));
    drag.collider = &collider;
    return drag;
}

// Needs the panel's fast-buy and start buttons and its slots in place, since it takes the
// transforms of all three. The holes come from the tutorial's own layer, while the targets are the
// real yard elements outside it.
MainTutorial& AddTutorial(MainPanel& panel, rt::Object& root) {
    rt::Object& layer = Element(root, "Tutorial");
    auto& tutorial = layer.AddComponent<MainTutorial>();
    auto& cover = Element(layer, "Cover").AddComponent<GuideHighlightMask>();
    cover.SetColor(kCover);
    tutorial.bgImg = &cover;
    tutorial.tapBuy = &Element(layer, "TapBuy");
    tutorial.drag2Merge = &Element(layer, "DragMerge");
    tutorial.tap2Start = &Element(layer, "TapStart");
    tutorial.buyHole = &rt::RectTransform::Of(Element(layer, "TapBuy/Hole"));
    tutorial.mergeHole = &rt::RectTransform::Of(Element(layer, "DragMerge/Hole"));
    tutorial.startHole = &rt::RectTransform::Of(Element(layer, "TapStart/Hole"));
    tutorial.buyButton = &Part<rt::Button>(layer, "TapBuy/Hole/Button");
    tutorial.buyCar = &Part<rt::Image>(layer, "TapBuy/Hole/Button/Car");
    tutorial.goldText = &Part<rt::Text>(layer, "TapBuy/Hole/Button/Price");
    tutorial.startButton = &Part<rt::Button>(layer, "TapStart/Hole/Button");
    tutorial.startText = &Part<rt::Text>(layer, "TapStart/Hole/Button/Text");
    tutorial.hand = &Element(layer, "DragMerge/Hole/Hand");
    tutorial.buyTarget = &rt::RectTransform::Of(panel.fastBuyCarBtn->GetObject());
    tutorial.startTarget = &rt::RectTransform::Of(panel.startBtn->GetObject());
    // These are indices into carPortList, so they hold only while the slots are pushed in index
    // order. Slot 1 is the second in the top row.
    for (const int slot : {1, MainPanel::kTutorialBuySlot}) {
        tutorial.mergeTargets.emplace_back(&rt::RectTransform::Of(panel.carPortList[slot]->GetObject()));
    }
    return tutorial;
}

// Must run after the panel's button pointers are set, the reward buttons included, because each is
// dereferenced here. Capturing the reference parameter by reference binds to the component itself,
// so the handlers outlive this call but need the panel alive.
void WireButtons(MainPanel& panel) {
    panel.fastBuyCarBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickFastBuy(); });
    panel.startBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickStart(); });
    panel.leftArrowBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickCarLeft(); });
    panel.rightArrowBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickCarRight(); });
    panel.settingBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickSetting(); });
    panel.shopBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickShop(); });
    panel.carShopBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickCarShop(); });
    panel.speedX2Btn->onClick.Add(panel, [&panel] { panel.BtnOnClickSpeedX2(); });
    panel.gasAddBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickGasAdd(); });
    panel.randBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickRand(); });
    panel.signBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickSign(); });
    panel.missionsBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickMissions(); });
    panel.dailyRewardsBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickDailyRewards(); });
}

// The missions' and the daily calendar's buttons, the calendar's greeting at
// a start, and the pooled rows of the missions popup.
void AddRewardButtons(MainPanel& panel, rt::Object& root) {
    panel.missionsBtn = &Part<rt::Button>(root, "Missions");
    panel.missionsBadge = &Element(root, "Missions/Badge");
    panel.missionsBadgeText = &Part<rt::Text>(root, "Missions/Badge/Text");
    panel.dailyRewardsBtn = &Part<rt::Button>(root, "DailyRewards");
    panel.dailyRewardsMarker = &Element(root, "DailyRewards/Marker");
    auto& greeting = root.AddComponent<DailyRewardsGreeting>();
    greeting.yard = &panel;
    // Reads the button stored a few lines above, so the lookup has to come first.
    greeting.dailyRewardsButton = &panel.dailyRewardsBtn->GetObject();
    // With no pooler in the world the row is left unregistered and the screen is still built.
    if (auto* pool = Quorvane::ObjectPooler::Instance()) pool->ItemsToPool.push_back(MissionButtonPoolRow());
}

MainPanel& Assemble(rt::World& world, rt::Object& root, const rt::Template& slotLayout) {
    if (Quorvane::Helper::IsIPhoneX()) {
        rt::RectTransform& top = rt::RectTransform::Of(Element(root, "TopBar"));
        // Subtracting moves the bar down relative to its place in the layout: a y of -40 would
        // become -160.
        top.SetAnchoredPosition(top.AnchoredPosition() - rt::Vec2{0, kNotchDrop});
    }
    // The parts go in before the panel, which hides itself as it wakes.
    auto& panel = root.AddComponent<MainPanel>();
    panel.goldText = &Part<rt::Text>(root, "TopBar/Gold/Text");
    panel.goldRateText = &Part<rt::Text>(root, "TopBar/GoldRate");
    panel.diamondText = &Part<rt::Text>(root, "TopBar/Diamond/Text");
    panel.gasText = &Part<rt::Text>(root, "TopBar/Gas/Text");
    panel.gasTimeText = &Part<rt::Text>(root, "TopBar/GasTime");
    panel.buffGo = &Element(root, "TopBar/Buff");
    panel.buffText = &Part<rt::Text>(root, "TopBar/Buff/Text");
    panel.curSelectCar = &Part<rt::Image>(root, "Platform/Car");
    panel.curSelectCarName = &Part<rt::Text>(root, "Platform/Name");
    panel.leftArrowBtn = &Part<rt::Button>(root, "Platform/Left");
    panel.rightArrowBtn = &Part<rt::Button>(root, "Platform/Right");
    panel.startBtn = &Part<rt::Button>(root, "Platform/Start");
    panel.startLevelText = &Part<rt::Text>(root, "Platform/Start/Text");
    panel.settingBtn = &Part<rt::Button>(root, "Platform/Settings");
    panel.shopBtn = &Part<rt::Button>(root, "TopBar/Diamond/Shop");
    panel.gasAddBtn = &Part<rt::Button>(root, "TopBar/Gas/Add");
    panel.speedX2Btn = &Part<rt::Button>(root, "SpeedX2");
    panel.speedGo = &Element(root, "SpeedX2/Badge");
    panel.speedTimeText = &Part<rt::Text>(root, "SpeedX2/Badge/Time");
    panel.randBtn = &Part<rt::Button>(root, "Wheel");
    panel.randMarker = &Element(root, "Wheel/Marker");
    panel.signBtn = &Part<rt::Button>(root, "Sign");
    BuildModeButton(Element(root, "Platform/ModeButton"), kLayoutFile);
    panel.fastBuyCarBtn = &Part<rt::Button>(root, "BottomBar/FastBuy");
    panel.fastCar = &Part<rt::Image>(root, "BottomBar/FastBuy/Car");
    panel.curCostGoldText = &Part<rt::Text>(root, "BottomBar/FastBuy/Price");
    panel.carShopBtn = &Part<rt::Button>(root, "BottomBar/CarShop");
    rt::Object& sellArea = Element(root, "BottomBar/Sell");
    panel.delteIcon = &Element(sellArea, "Icon");
    rt::Object& board = Element(root, "Board");
    // The list position equals the slot's index, which the tutorial's slot numbers rely on.
    for (int i = 0; i < kColumns * kRows; ++i) panel.carPortList.push_back(&AddSlot(world, slotLayout, board, i));
    // Comes after the loop above, whose slots become the collider's areas.
    panel.dragCar = &AddDragInput(panel, board, sellArea);
    panel.effectLayer = &Element(root, "Effects");
    panel.goldItem = rt::LoadLayout("ui/gold_item.json");
    panel.mergeItem = rt::LoadLayout("ui/merge_effect.json");
    // Comes after the buttons and slots it points at.
    panel.tutorial = &AddTutorial(panel, root);
    AddRewardButtons(panel, root);
    WireButtons(panel);
    return panel;
}

}  // namespace

MainPanel* BuildYardScreen(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayoutFile);
    const rt::Template slotLayout = rt::LoadLayout("ui/car_port.json");
    // Both templates are checked before anything is instantiated, so a null return leaves no
    // half-built screen in the world.
    if (!layout || !slotLayout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    MainPanel& panel = Assemble(world, root, slotLayout);
    // The toast layer is created without a parent, so it isn't part of the panel's tree and hiding
    // the panel doesn't hide it.
    panel.topTips = &BuildTopTips(world);
    AddRubyCounter(Element(root, "TopBar/Ruby"));
    return &panel;
}
