// Which element a touch lands on: the top-most one that catches touches.
#include "platform/ui/ui_raycaster.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::CanvasGroup;
using rt::Graphic;
using rt::Image;
using rt::Object;
using rt::RectTransform;
using rt::Vec2;
using rt::testing::UiScene;

// A graphic with a hole that touches go through, as a tutorial's highlight mask has.
class HoledGraphic : public Graphic {
public:
    // The raycaster works in screen points and not in canvas units, so a test must convert the
    // hole's place with scene.Screen before setting it.
    rt::RectF hole;  // in screen points
    // Answering false gives the touch up, so the raycast goes on to whatever lies below; outside
    // the hole the graphic catches it like any other.
    bool IsRaycastLocationValid(Vec2 screenPoint) const override { return !hole.Contains(screenPoint); }
};

// Takes canvas units from the centre and converts them to the screen point that the raycast needs.
// A miss becomes the word "nothing", so a failed check prints two names rather than a null
// pointer.
std::string HitName(const UiScene& scene, Vec2 canvasPoint) {
    const Graphic* hit = scene.ui.Raycast(scene.Screen(canvasPoint));
    return hit ? hit->GetObject().Name() : "nothing";
}

// A full-screen background, a card on it and an icon on the card, all at the centre.
struct Board {
    // Members are built in the order they are declared: the scene has to come before the panels
    // made in it, and the card before the icon that hangs on it.
    UiScene scene;
    Image& background = scene.Panel("background", {0, 0}, {1080, 1920});
    Image& card = scene.Panel("card", {0, 0}, {400, 400});
    // As a child of the card the icon spans 50 units each way from the centre, the card 200.
    Image& icon = scene.Panel("icon", {0, 0}, {100, 100}, &card.GetObject());
};

// Gives each TEST_F a fresh board whose members can be used by name. The ordering table below
// makes its own boards instead, one for each case.
class UiRaycastTest : public ::testing::Test, public Board {};

TEST(UiRaycastOrderTest, TheTopMostElementThatCatchesTouchesWins) {
    struct Case {
        const char* label;
        std::function<void(Board&)> arrange;
        const char* expected;
    };
    // Each case changes one thing on the board and names what a touch at the centre should then
    // hit. Untouched, the order from the top is icon, card, background.
    const Case cases[] = {
        {"a child over its parent", [](Board&) {}, "icon"},
        {"a later sibling over an earlier one",
         [](Board& t) { t.scene.Panel("sticker", {0, 0}, {50, 50}, &t.card.GetObject()); }, "sticker"},
        {"an element moved behind its siblings", [](Board& t) { t.card.GetObject().SetAsFirstSibling(); },
         "background"},
        {"an element that is no raycast target", [](Board& t) { t.icon.SetRaycastTarget(false); }, "card"},
        {"a disabled graphic", [](Board& t) { t.icon.SetEnabled(false); }, "card"},
        {"an inactive element", [](Board& t) { t.card.GetObject().SetActive(false); }, "background"},
        {"a group that lets touches through",
         [](Board& t) { t.card.GetObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "background"},
        {"a group that blocks but isn't interactable",
         [](Board& t) { t.card.GetObject().AddComponent<CanvasGroup>().SetInteractable(false); }, "icon"},
        {"a group below one that lets through, ignoring it",
         [](Board& t) {
             // Without the second group the icon would inherit this setting and the touch would
             // fall to the background, as in the case of a group that lets touches through.
             t.card.GetObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             t.icon.GetObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         "icon"},
        {"a disabled group changes nothing",
         [](Board& t) {
             // The group is first set to let touches through and then disabled, so an icon hit
             // proves that its setting no longer counts.
             auto& group = t.card.GetObject().AddComponent<CanvasGroup>();
             group.SetBlocksRaycasts(false);
             group.SetEnabled(false);
         },
         "icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Arrangements reorder, disable and regroup elements, so a board shared between cases
        // would carry one case's change into the next.
        Board board;
        c.arrange(board);
        EXPECT_EQ(HitName(board.scene, {0, 0}), c.expected);
    }
}

TEST_F(UiRaycastTest, EmptyScreenHitsNothing) {
    // With the background gone only the card and the icon are left. The card ends 200 units from
    // the centre, so 300 misses both, while (150, 150) is past the icon's 50 but still on the
    // card.
    background.GetObject().SetActive(false);
    EXPECT_EQ(HitName(scene, {300, 0}), "nothing");
    EXPECT_EQ(HitName(scene, {150, 150}), "card");
}

TEST_F(UiRaycastTest, AFilterLetsTouchesThroughItsHole) {
    // Added after the board's elements, the mask lies over all of them and would catch every touch
    // if it had no hole.
    Object& maskObject = scene.Element("mask", {0, 0}, {1080, 1920});
    auto& mask = maskObject.AddComponent<HoledGraphic>();
    const Vec2 iconCentre = scene.Screen({0, 0});
    // A 100 × 100 hole around the icon's centre reaches 50 points each way, so 49 passes through
    // to the icon and 51 stops at the mask.
    mask.hole = {iconCentre.x - 50, iconCentre.y - 50, 100, 100};
    EXPECT_EQ(HitName(scene, {0, 0}), "icon");
    EXPECT_EQ(HitName(scene, {49, 49}), "icon");
    EXPECT_EQ(HitName(scene, {51, 0}), "mask");
    EXPECT_EQ(HitName(scene, {400, 800}), "mask");
}

TEST_F(UiRaycastTest, ARectMaskHidesWhatLiesOutsideItFromTouches) {
    card.GetObject().AddComponent<rt::RectMask>();
    // The overhang spans x from 150 to 350 while its parent card ends at 200. A touch at 175 is
    // inside both; at 325 it is on the overhang but outside the mask, so it falls to the
    // background.
    Image& overhang = scene.Panel("overhang", {250, 0}, {200, 100}, &card.GetObject());
    EXPECT_EQ(HitName(scene, {175, 0}), "overhang");
    EXPECT_EQ(HitName(scene, {325, 0}), "background");
    // Out of the card's subtree the mask no longer applies. The card is centred on the canvas, so
    // the overhang lies at the same place under either parent.
    overhang.GetObject().SetParent(&scene.canvasObject);
    EXPECT_EQ(HitName(scene, {325, 0}), "overhang");
}

TEST_F(UiRaycastTest, ACanvasOfHigherSortingOrderIsOnTop) {
    Object& popupCanvas = scene.world.CreateObject("popup canvas");
    auto& popup = popupCanvas.AddComponent<rt::Canvas>();
    // No sorting order has been set yet, and the canvas made later is expected on top.
    scene.Panel("dialog", {0, 0}, {200, 200}, &popupCanvas);
    EXPECT_EQ(HitName(scene, {0, 0}), "dialog");
    popup.SetSortingOrder(-1);
    EXPECT_EQ(HitName(scene, {0, 0}), "icon");
    // Order 1 would put the popup back on top, so the icon is hit here because a disabled canvas
    // takes no part.
    popup.SetEnabled(false);
    popup.SetSortingOrder(1);
    EXPECT_EQ(HitName(scene, {0, 0}), "icon");
}

TEST_F(UiRaycastTest, ACanvasBelowAnotherIsPartOfIt) {
    Object& nested = scene.Element("nested", {0, 0}, {300, 300}, &icon.GetObject());
    // If the nested canvas were sorted on its own, -5 would put it below the scene's canvas. It
    // counts as part of that canvas, so the tree order decides and its deepest panel wins.
    nested.AddComponent<rt::Canvas>().SetSortingOrder(-5);
    scene.Panel("deep", {0, 0}, {20, 20}, &nested);
    EXPECT_EQ(scene.ui.Canvases().size(), 1u);
    EXPECT_EQ(HitName(scene, {0, 0}), "deep");
}

TEST_F(UiRaycastTest, TouchesHitTurnedAndScaledElementsWhereTheyAreDrawn) {
    Object& bar = scene.Element("bar", {0, 0}, {400, 40});
    bar.AddComponent<Image>();
    // A quarter turn makes the 400 × 40 bar 40 wide and 400 tall: (0, 180) is within its 200 units
    // up, and (180, 0) is outside its 20 units sideways but still on the card.
    bar.SetLocalRotation(90);
    EXPECT_EQ(HitName(scene, {0, 180}), "bar");
    EXPECT_EQ(HitName(scene, {180, 0}), "card");
    bar.SetLocalRotation(0);
    // Halved, the bar is 200 × 20 and reaches 100 units sideways, so 150 misses it and 90 hits it.
    bar.SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(HitName(scene, {150, 0}), "card");
    EXPECT_EQ(HitName(scene, {90, 0}), "bar");
}

}  // namespace
