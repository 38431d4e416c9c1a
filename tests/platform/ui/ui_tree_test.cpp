// The UI tree as scripts and testers read it: each element's path, its rect
// on the reference screen, whether it is shown and can be hit (and why not),
// and its text; paths lead back to their elements.
#include "platform/ui/ui_tree.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_element_path.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Image;
using rt::Object;
using rt::Vec2;
using rt::testing::UiScene;

// Elements are compared as JSON lines, which checks all listed fields at once and shows the
// differing line when a test fails.
std::vector<std::string> TreeLines(const UiScene& scene) {
    std::vector<std::string> lines;
    for (const rt::UiElement& element : rt::ListUiElements(scene.ui)) lines.push_back(element.ToJson());
    return lines;
}

// A half-size screen: one screen pixel is two reference units, and a canvas unit is one.
struct Shop {
    // Comes first, because the elements below are made in it. The panel must also precede its
    // rows, and the second row its label.
    UiScene scene{{540, 960}};
    // Listed rects count from the top left in reference units, y down, while places here count
    // from the centre, y up. Left is 540 - 300 = 240 and top is 960 - 460 - 200 = 300.
    Image& panel = scene.Panel("Panel", {0, 460}, {600, 400});
    // Both rows share a name, so their paths need an index, in sibling order.
    Image& first = scene.Panel("Row", {-150, 0}, {200, 100}, &panel.GetObject());
    Image& second = scene.Panel("Row", {150, 0}, {200, 100}, &panel.GetObject());
    Object& label = scene.Element("Label", {0, 0}, {200, 100}, &second.GetObject());
    Image& hidden = scene.Panel("Hidden", {0, -400}, {100, 50});

    Shop() {
        rt::Text& text = label.AddComponent<rt::Text>();
        text.SetText("Buy");
        // The label lies over the whole second row. Catching no touches, it is listed as not
        // hittable itself and leaves the row to be hit.
        text.SetRaycastTarget(false);
        // An inactive element stays in the list, with its rect, but as neither active nor
        // hittable.
        hidden.GetObject().SetActive(false);
    }
};

TEST(UiTree, ListsEveryElementWithItsPathRectAndText) {
    const Shop shop;
    // Parents come before their children, and siblings in order. The canvas isn't hittable here
    // because nothing lies at its centre: the panel's lower edge is 260 units above it.
    EXPECT_EQ(TreeLines(shop.scene),
              (std::vector<std::string>{
                  R"({"path":"Canvas","rect":[0,0,1080,1920],"active":true,"hittable":false})",
                  R"({"path":"Canvas/Panel","rect":[240,300,600,400],"active":true,"hittable":true})",
                  R"({"path":"Canvas/Panel/Row[0]","rect":[290,450,200,100],"active":true,"hittable":true})",
                  R"({"path":"Canvas/Panel/Row[1]","rect":[590,450,200,100],"active":true,"hittable":true})",
                  R"({"path":"Canvas/Panel/Row[1]/Label","rect":[590,450,200,100],"active":true,"hittable":false,"text":"Buy"})",
                  R"({"path":"Canvas/Hidden","rect":[490,1335,100,50],"active":false,"hittable":false})",
              }));
}

TEST(UiTree, PathsLeadBackToTheirElements) {
    const Shop shop;
    for (const rt::UiElement& element : rt::ListUiElements(shop.scene.ui)) {
        // Each listed path is looked up and turned back into a path, so indexes of equally named
        // siblings must agree in both directions.
        const Object* found = rt::FindByPath(shop.scene.ui, element.path);
        ASSERT_NE(found, nullptr) << element.path;
        EXPECT_EQ(rt::PathOf(shop.scene.ui, *found), element.path);
    }
    EXPECT_EQ(rt::FindByPath(shop.scene.ui, "Canvas/Panel/Row"), &shop.first.GetObject()) << "a plain name: the first";
    // An index past the last row, or one that is no number, finds nothing rather than falling back
    // to the first row.
    EXPECT_EQ(rt::FindByPath(shop.scene.ui, "Canvas/Panel/Row[2]"), nullptr);
    EXPECT_EQ(rt::FindByPath(shop.scene.ui, "Canvas/Panel/Row[x]"), nullptr);
    EXPECT_EQ(rt::FindByPath(shop.scene.ui, "Panel"), nullptr) << "paths start at a canvas";
    EXPECT_EQ(rt::FindByPath(shop.scene.ui, ""), nullptr);
}

// On a screen of another shape the reference screen still spans it, each
// axis scaled on its own: a 100-unit square at the centre of a 720 × 1600
// screen (a canvas of 1080 × 2400 units) is 100 × 80 on it.
TEST(UiTree, RectsSpanTheReferenceScreenWhateverTheScreensShape) {
    // The width sets the scale, 720 / 1080, so the canvas is 2400 units tall. Squeezed to 1920,
    // the square's height becomes 100 × 1920 / 2400 = 80 and its top 960 - 40 = 920.
    UiScene scene({720, 1600});
    scene.Panel("Square", {0, 0}, {100, 100});
    // This time the canvas is hittable, since a touch at its centre lands on the square inside it.
    EXPECT_EQ(TreeLines(scene), (std::vector<std::string>{
                                    R"({"path":"Canvas","rect":[0,0,1080,1920],"active":true,"hittable":true})",
                                    R"({"path":"Canvas/Square","rect":[490,920,100,80],"active":true,"hittable":true})",
                                }));
}

struct Unhittable {
    // Also becomes the test's name, so it may hold just letters and digits, without spaces, and
    // must differ from case to case.
    const char* what;
    // Changes the scene after the target is in place; it can reach the backdrop as the target's
    // parent.
    std::function<void(UiScene&, Object& target)> arrange;
    const char* why;  // none: it can be hit
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const Unhittable& c, std::ostream* out) { *out << c.what; }

// Carries one Unhittable to each run of the test, which builds its own scene, so no arrangement
// outlives its case.
class UnhittableTest : public ::testing::TestWithParam<Unhittable> {};

// A target on a full-screen backdrop, arranged as each case says.
TEST_P(UnhittableTest, SaysWhyATouchAtItsCentreMissesIt) {
    UiScene scene;
    Image& backdrop = scene.Panel("Backdrop", {0, 0}, {1080, 1920});
    Object& target = scene.Panel("Target", {0, 0}, {200, 100}, &backdrop.GetObject()).GetObject();
    GetParam().arrange(scene, target);
    // An empty result means the target can be hit.
    const std::optional<std::string> why = rt::WhyNotHittable(scene.ui, target);
    // Both an empty result and a null expectation become the word "hittable", so they can be
    // compared as text and no string is made from a null pointer.
    EXPECT_EQ(why.value_or("hittable"), GetParam().why ? GetParam().why : "hittable");
}

INSTANTIATE_TEST_SUITE_P(
    Elements, UnhittableTest,
    ::testing::Values(
        Unhittable{"Plain", [](UiScene&, Object&) {}, nullptr},
        Unhittable{"ThroughALabelOnIt",
                   [](UiScene& scene, Object& target) {
                       // The label catches the touch, but as it is a descendant of the target the
                       // touch still counts as the target's.
                       scene.Element("Label", {0, 0}, {200, 100}, &target).AddComponent<rt::Text>();
                   },
                   nullptr},
        Unhittable{"Inactive", [](UiScene&, Object& target) { target.SetActive(false); }, "is not shown"},
        Unhittable{"BelowAnInactiveParent",
                   [](UiScene&, Object& target) { target.Parent()->SetActive(false); }, "is not shown"},
        Unhittable{"CoveredByALaterElement",
                   [](UiScene& scene, Object&) { scene.Panel("Shade", {0, 0}, {1080, 1920}); },
                   "is covered at its centre by Canvas/Shade"},
        Unhittable{"NotARaycastTarget",
                   [](UiScene&, Object& target) { target.GetComponent<Image>()->SetRaycastTarget(false); },
                   "catches no touch at its centre: it goes to Canvas/Backdrop"},
        Unhittable{"InAGroupLettingTouchesThrough",
                   [](UiScene&, Object& target) {
                       // The group sits on the backdrop and so covers the target too. Nothing is
                       // left to catch the touch, and the reason names no other element, unlike
                       // the case above it.
                       target.Parent()->AddComponent<rt::CanvasGroup>().SetBlocksRaycasts(false);
                   },
                   "catches no touch at its centre"},
        Unhittable{"InANonInteractableGroup",
                   [](UiScene&, Object& target) {
                       // Touches still land on the target here, so the reason is a different one
                       // from that of a group which lets them through.
                       target.Parent()->AddComponent<rt::CanvasGroup>().SetInteractable(false);
                   },
                   "is not interactable"},
        Unhittable{"ASwitchedOffButton",
                   [](UiScene&, Object& target) { target.AddComponent<rt::Button>().SetInteractable(false); },
                   "is not interactable"},
        Unhittable{"OffTheScreen",
                   [](UiScene&, Object& target) { rt::RectTransform::Of(target).SetAnchoredPosition({0, 2000}); },
                   "is off the screen"}),
    [](const ::testing::TestParamInfo<Unhittable>& param) { return std::string(param.param.what); });

}  // namespace
