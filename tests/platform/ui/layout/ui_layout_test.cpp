// Layouts as data: every packed layout loads and builds, a layout's fields
// reach its widgets, and a broken file is refused with an error that names
// the file and the element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/assets.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace rt {
namespace {

using testing::CapturedErrors;
using testing::ScopedEnv;
using testing::TempFolder;

TEST(PackedLayouts, EveryLayoutUnderUiLoadsAndBuilds) {
    const ScopedEnv packedAssets("TALLOMIR_ASSETS", std::nullopt);
    const std::filesystem::path folder = Assets::Root() / "ui";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool anyLayout = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        anyLayout = true;
        const std::string asset = std::filesystem::relative(entry.path(), Assets::Root()).generic_string();
        SCOPED_TRACE(asset);
        CapturedErrors errors;
        const Template layout = LoadLayout(asset);
        ASSERT_TRUE(layout) << (errors.Lines().empty() ? "" : errors.Lines().front());
        World world;
        const Object& root = world.Instantiate(layout);
        world.RunFrames(1);
        EXPECT_EQ(root.Name(), layout.name);
        EXPECT_TRUE(errors.Lines().empty()) << errors.Lines().front();
    }
    EXPECT_TRUE(anyLayout) << "no layouts under " << folder;
}

// Layouts written into a fresh assets folder, with one sprite beside them.
class LayoutFileTest : public ::testing::Test {
protected:
    LayoutFileTest() {
        Assets::SetRoot(assets_.Path());
        std::filesystem::create_directories(assets_.Path() / "ui");
        std::filesystem::create_directories(assets_.Path() / "sprites");
        std::ofstream(assets_.Path() / "sprites/chip.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32"><rect width="48" height="32"/></svg>)";
    }
    ~LayoutFileTest() override { Assets::SetRoot(std::nullopt); }

    Template Load(const std::string& json) {
        std::ofstream(assets_.Path() / "ui/case.json") << json;
        return LoadLayout("ui/case.json");
    }

    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    TempFolder assets_{"layouts"};
    CapturedErrors errors_;
    World world_;
};

constexpr const char* kEveryWidget = R"({
  "name": "Shop",
  "widgets": [{"type": "canvas", "sortingOrder": 3,
               "scaler": {"mode": "matchWidthOrHeight", "matchWidthOrHeight": 1, "referenceResolution": [720, 1280]}}],
  "children": [
    {"name": "Panel", "active": false,
     "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [-40, 0]},
     "widgets": [{"type": "canvasGroup", "alpha": 0.25, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true}]},
    {"name": "Chip", "rect": {"anchor": [0, 1], "anchoredPosition": [60, -60]},
     "widgets": [{"type": "image", "sprite": "sprites/chip.svg", "color": "#ff000080", "imageType": "filled",
                  "fillMethod": "vertical", "fillOrigin": "top", "fillAmount": 0.3, "fillClockwise": false,
                  "preserveAspect": true, "raycastTarget": false, "nativeSize": true}]},
    {"name": "Photo", "widgets": [{"type": "rawImage", "texture": "sprites/chip.svg", "uvRect": [0, 0.5, 1, 0.5]}]},
    {"name": "Buy",
     "widgets": [{"type": "button", "interactable": false, "targetGraphic": "Face/Label",
                  "colors": {"normal": "#ffffff", "pressed": "#808080", "disabled": "#40404080"}}],
     "children": [{"name": "Face", "children": [
       {"name": "Label", "widgets": [{"type": "text", "text": "<size=60>Buy</size> now", "fontSize": 32, "bold": true,
                                      "color": "#00ff00", "alignment": "lowerRight",
                                      "horizontalOverflow": "overflow", "verticalOverflow": "overflow"}]}]}]},
    {"name": "List",
     "widgets": [{"type": "scrollView", "content": "View/Rows", "viewport": "View", "movement": "clamped",
                  "elasticity": 0.3, "inertia": false, "decelerationRate": 0.5}],
     "children": [{"name": "View", "children": [{"name": "Rows"}]}]},
    {"name": "Name",
     "widgets": [{"type": "inputField", "textComponent": "Text", "placeholder": "Hint", "characterLimit": 8,
                  "interactable": false, "text": "Ann"}],
     "children": [{"name": "Text", "widgets": [{"type": "text"}]},
                  {"name": "Hint", "widgets": [{"type": "image"}]}]},
    {"name": "Clip", "widgets": [{"type": "rectMask"}]}
  ]
})";

TEST_F(LayoutFileTest, EveryWidgetGetsTheFieldsTheFileGives) {
    const Template layout = Load(kEveryWidget);
    ASSERT_TRUE(layout) << errors_.Lines().front();
    EXPECT_EQ(layout.name, "Shop");
    const Object& shop = world_.Instantiate(layout);

    const Canvas& canvas = *shop.GetComponent<Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 3);
    EXPECT_EQ(canvas.Scaler().mode, CanvasScaler::Mode::MatchWidthOrHeight);
    EXPECT_EQ(canvas.Scaler().matchWidthOrHeight, 1);
    EXPECT_EQ(canvas.Scaler().referenceResolution, Vec2(720, 1280));

    const Object& panel = *shop.Find("Panel");
    EXPECT_FALSE(panel.ActiveSelf());
    const RectTransform& panelRect = *panel.GetComponent<RectTransform>();
    EXPECT_EQ(panelRect.AnchorMin(), Vec2(0, 0.5f));
    EXPECT_EQ(panelRect.AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(panelRect.Pivot(), Vec2(0.5f, 1));
    EXPECT_EQ(panelRect.SizeDelta(), Vec2(-40, 0));
    EXPECT_EQ(panelRect.AnchoredPosition(), Vec2(0, -20));
    const CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_TRUE(group.IgnoreParentGroups());

    const Object& chip = *shop.Find("Chip");
    const Image& image = *chip.GetComponent<Image>();
    EXPECT_EQ(image.GetSprite()->name, "sprites/chip.svg");
    EXPECT_EQ(image.GetColor(), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(image.GetType(), Image::Type::Filled);
    EXPECT_EQ(image.GetFillMethod(), FillMethod::Vertical);
    EXPECT_EQ(image.GetFillOrigin(), FillOrigin::Top);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    EXPECT_FALSE(image.FillClockwise());
    EXPECT_TRUE(image.PreserveAspect());
    EXPECT_FALSE(image.RaycastTarget());
    const RectTransform& chipRect = *chip.GetComponent<RectTransform>();
    EXPECT_EQ(chipRect.SizeDelta(), Vec2(48, 32)) << "native size";
    EXPECT_EQ(chipRect.AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(chipRect.AnchoredPosition(), Vec2(60, -60));

    EXPECT_EQ(shop.Find("Photo")->GetComponent<RawImage>()->UvRect(), RectF(0, 0.5f, 1, 0.5f));

    const Button& buy = *shop.Find("Buy")->GetComponent<Button>();
    const Text& label = *shop.Find("Buy/Face/Label")->GetComponent<Text>();
    EXPECT_FALSE(buy.Interactable());
    EXPECT_EQ(buy.TargetGraphic(), &label);
    EXPECT_EQ(buy.Colors().pressed, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    EXPECT_EQ(buy.Colors().disabled, Color(64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 128 / 255.0f));
    EXPECT_EQ(label.GetText(), "<size=60>Buy</size> now");
    EXPECT_EQ(label.FontSize(), 32);
    EXPECT_TRUE(label.Bold());
    EXPECT_EQ(label.GetColor(), Color(0, 1, 0));
    EXPECT_EQ(label.Alignment(), TextAnchor::LowerRight);
    EXPECT_EQ(label.GetHorizontalOverflow(), Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(label.GetVerticalOverflow(), Text::VerticalOverflow::Overflow);

    const ScrollRect& list = *shop.Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(list.Content(), shop.Find("List/View/Rows")->GetComponent<RectTransform>());
    EXPECT_EQ(&list.Viewport(), shop.Find("List/View")->GetComponent<RectTransform>());
    EXPECT_NE(shop.Find("List/View")->GetComponent<RectMask>(), nullptr);
    EXPECT_EQ(list.Movement(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list.Elasticity(), 0.3f);
    EXPECT_FALSE(list.Inertia());
    EXPECT_FLOAT_EQ(list.DecelerationRate(), 0.5f);

    const InputField& name = *shop.Find("Name")->GetComponent<InputField>();
    EXPECT_EQ(name.TextComponent(), shop.Find("Name/Text")->GetComponent<Text>());
    EXPECT_EQ(name.Placeholder(), shop.Find("Name/Hint")->GetComponent<Image>());
    EXPECT_EQ(name.CharacterLimit(), 8);
    EXPECT_FALSE(name.Interactable());
    EXPECT_EQ(name.GetText(), "Ann");

    EXPECT_NE(shop.Find("Clip")->GetComponent<RectMask>(), nullptr);
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(LayoutFileTest, FieldsLeftOutKeepTheWidgetsDefaults) {
    const Template layout = Load(R"({"name": "Plain", "widgets": [{"type": "text"}, {"type": "button"}]})");
    ASSERT_TRUE(layout);
    const Object& plain = world_.Instantiate(layout);
    const Text& text = *plain.GetComponent<Text>();
    EXPECT_EQ(text.FontSize(), 40);
    EXPECT_EQ(text.Alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text.GetColor(), Color::White());
    EXPECT_EQ(plain.GetComponent<Button>()->TargetGraphic(), &text) << "its own graphic";
    const RectTransform& rect = *plain.GetComponent<RectTransform>();
    EXPECT_EQ(rect.SizeDelta(), Vec2(100, 100));
    EXPECT_EQ(rect.Pivot(), Vec2(0.5f, 0.5f));
}

TEST_F(LayoutFileTest, ElementsSitAtTheirAnchorsWhateverTheParentsPivot) {
    const Template layout = Load(R"({"name": "Card", "rect": {"pivot": [0, 1], "sizeDelta": [400, 200]}, "children": [
        {"name": "Inset", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
        {"name": "Badge", "rect": {"anchor": [1, 0], "sizeDelta": [40, 40]}}]})");
    ASSERT_TRUE(layout);
    const Object& card = world_.Instantiate(layout);
    // The card's local space starts at its upper-left corner.
    const auto inset = card.Find("Inset")->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(inset[0], Vec2(10, -190));
    EXPECT_EQ(inset[2], Vec2(390, -10));
    EXPECT_EQ(card.Find("Badge")->LocalPosition().xy(), Vec2(400, -200));
}

TEST_F(LayoutFileTest, EachInstanceIsATreeOfItsOwn) {
    const Template layout = Load(R"({"name": "Row", "children": [{"name": "Label", "widgets": [{"type": "text", "text": "a"}]}]})");
    ASSERT_TRUE(layout);
    Object& first = world_.Instantiate(layout);
    Object& second = world_.Instantiate(layout, &first);
    first.Find("Label")->GetComponent<Text>()->SetText("changed");
    EXPECT_EQ(second.Parent(), &first);
    EXPECT_EQ(second.Find("Label")->GetComponent<Text>()->GetText(), "a");
}

struct BrokenLayout {
    const char* what;
    const char* json;
    const char* error;  // the whole line logged
};

class BrokenLayoutTest : public LayoutFileTest, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayoutTest, IsRefusedWithTheFileAndElementNamed) {
    EXPECT_FALSE(Load(GetParam().json));
    ASSERT_EQ(errors_.Lines().size(), 1u);
    EXPECT_EQ(errors_.Lines().front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"BadJson", "{\n  \"name\": \"Canvas\",\n  \"children\": [\n    {\"name\": \"A\",}\n  ]\n}",
                     "ui/case.json: line 4, column 18: syntax error while parsing object key - unexpected '}'; "
                     "expected string literal"},
        BrokenLayout{"UnknownWidget",
                     R"({"name": "Canvas", "children": [{"name": "Panel", "children": [
                          {"name": "Title", "widgets": [{"type": "txt"}]}]}]})",
                     "ui/case.json: /Canvas/Panel/Title: unknown widget 'txt'"},
        BrokenLayout{"UnknownWidgetField",
                     R"({"name": "Canvas", "children": [{"name": "Title", "widgets": [{"type": "text", "fontSise": 20}]}]})",
                     "ui/case.json: /Canvas/Title: text: unknown field 'fontSise'"},
        BrokenLayout{"UnknownElementField", R"({"name": "Canvas", "colour": "#ffffff"})",
                     "ui/case.json: /Canvas: unknown field 'colour'"},
        BrokenLayout{"UnknownRectField", R"({"name": "Canvas", "rect": {"position": [0, 0]}})",
                     "ui/case.json: /Canvas: rect: unknown field 'position'"},
        BrokenLayout{"MissingChildPath",
                     R"({"name": "Canvas", "children": [{"name": "Buy", "widgets": [{"type": "button", "targetGraphic": "Lable"}],
                                                         "children": [{"name": "Label", "widgets": [{"type": "text"}]}]}]})",
                     "ui/case.json: /Canvas/Buy: button: targetGraphic: no child 'Lable'"},
        BrokenLayout{"ChildWithoutThePartNeeded",
                     R"({"name": "Name", "widgets": [{"type": "inputField", "textComponent": "Box"}],
                         "children": [{"name": "Box", "widgets": [{"type": "image"}]}]})",
                     "ui/case.json: /Name: inputField: textComponent: 'Box' has no text"},
        BrokenLayout{"WrongType",
                     R"({"name": "Canvas", "children": [{"name": "Title", "widgets": [{"type": "text", "fontSize": "big"}]}]})",
                     "ui/case.json: /Canvas/Title: text: fontSize: expected an integer, got \"big\""},
        BrokenLayout{"WrongVector", R"({"name": "Canvas", "rect": {"pivot": [0.5]}})",
                     "ui/case.json: /Canvas: rect: pivot: expected [x, y], got [0.5]"},
        BrokenLayout{"WrongColour", R"({"name": "Canvas", "widgets": [{"type": "image", "color": "#12345"}]})",
                     "ui/case.json: /Canvas: image: color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\""},
        BrokenLayout{"UnknownChoice", R"({"name": "Canvas", "widgets": [{"type": "scrollView", "content": "A", "movement": "bouncy"}],
                                          "children": [{"name": "A"}]})",
                     "ui/case.json: /Canvas: scrollView: movement: 'bouncy' is not one of elastic, clamped"},
        BrokenLayout{"MissingSprite", R"({"name": "Canvas", "widgets": [{"type": "image", "sprite": "sprites/none.svg"}]})",
                     "ui/case.json: /Canvas: image: sprite: no file 'sprites/none.svg' in the assets"},
        BrokenLayout{"ScrollViewWithoutContent", R"({"name": "List", "widgets": [{"type": "scrollView"}]})",
                     "ui/case.json: /List: scrollView: content: missing: a scroll view scrolls a child"},
        BrokenLayout{"SecondWidgetOfAKind", R"({"name": "Canvas", "widgets": [{"type": "image"}, {"type": "image"}]})",
                     "ui/case.json: /Canvas: a second 'image' widget"},
        BrokenLayout{"ElementWithoutName", R"({"name": "Canvas", "children": [{"name": "A"}, {"active": true}]})",
                     "ui/case.json: /Canvas/#2: every element needs a \"name\""},
        BrokenLayout{"ChildrenNotAList", R"({"name": "Canvas", "children": {"name": "A"}})",
                     "ui/case.json: /Canvas: children: expected a list, got {\"name\":\"A\"}"}),
    [](const ::testing::TestParamInfo<BrokenLayout>& param) { return std::string(param.param.what); });

TEST_F(LayoutFileTest, AMissingFileIsRefusedAndLogged) {
    EXPECT_FALSE(LoadLayout("ui/absent.json"));
    ASSERT_EQ(errors_.Lines().size(), 1u);
    EXPECT_TRUE(errors_.Lines().front().starts_with("ui/absent.json: cannot be read")) << errors_.Lines().front();
}

}  // namespace
}  // namespace rt
