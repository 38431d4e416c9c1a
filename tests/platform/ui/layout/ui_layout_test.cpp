// Layouts as data: every packed layout loads and builds, a layout's fields
// reach its widgets, a mistake in one element is logged naming the file and
// the element while the rest of the screen shows, and a file that cannot be
// read as a layout at all is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

// Walks the real assets folder rather than a temporary one, so a new layout is covered as soon as
// it lies under ui, at any depth. Each file is loaded, built in a World of its own and run for one
// frame, and it has to get through all three steps without logging an error.
TEST(PackedLayouts, EveryLayoutUnderUiLoadsAndBuilds) {
    // Declared before the root is asked for, so the override is already in place when the folder
    // is worked out.
    const ScopedEnv packedAssets("TALLOMIR_ASSETS", std::nullopt);
    const std::filesystem::path folder = Assets::Root() / "ui";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // Remembers that at least one .json was seen. Without it an empty folder would pass, as the
    // loop would have nothing to check.
    bool anyLayout = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        anyLayout = true;
        // LoadLayout takes a name relative to the assets root with forward slashes, so the path
        // found on disk is turned into one: b.json in the folder ui/a becomes "ui/a/b.json".
        const std::string asset = std::filesystem::relative(entry.path(), Assets::Root()).generic_string();
        SCOPED_TRACE(asset);
        // Made anew for each layout, so an error counts against the file that caused it, and made
        // before LoadLayout so that loading errors are caught as well as those of building and
        // running.
        CapturedErrors errors;
        const Template layout = LoadLayout(asset);
        // Ends the whole test at the first layout that fails to load, because Instantiate below
        // needs a usable template. An empty string stands in when nothing was logged, as front()
        // on an empty vector is undefined.
        ASSERT_TRUE(layout) << (errors.Lines().empty() ? "" : errors.Lines().front());
        World world;
        const Object& root = world.Instantiate(layout);
        world.RunFrames(1);
        EXPECT_EQ(root.Name(), layout.name);
        // The message is evaluated only once the expectation has failed, and then there is a line
        // for front() to return.
        EXPECT_TRUE(errors.Lines().empty()) << errors.Lines().front();
    }
    EXPECT_TRUE(anyLayout) << "no layouts under " << folder;
}

// Layouts written into a fresh assets folder, with one sprite beside them.
class LayoutFileTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so assets_ already has its path. Both
    // folders must exist before anything is written into them, since an ofstream creates no
    // folders and would fail without a word.
    LayoutFileTest() {
        Assets::SetRoot(assets_.Path());
        std::filesystem::create_directories(assets_.Path() / "ui");
        std::filesystem::create_directories(assets_.Path() / "sprites");
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement. The nativeSize check on the Chip element depends on this 48 by 32 size.
        std::ofstream(assets_.Path() / "sprites/chip.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32"><rect width="48" height="32"/></svg>)";
    }
    // Clears the root set in the constructor, so that a later test does not look in this test's
    // folder. A destructor's body runs before the members are destroyed, so world_ and assets_
    // still exist here.
    ~LayoutFileTest() override { Assets::SetRoot(std::nullopt); }

    // Writes the text to the same file each time, which is why the errors expected from it begin
    // with "ui/case.json". A second call in one test replaces the file of the first.
    Template Load(const std::string& json) {
        std::ofstream(assets_.Path() / "ui/case.json") << json;
        return LoadLayout("ui/case.json");
    }

    // The order of these members matters: they are built from top to bottom and destroyed from
    // bottom to top, so world_ goes before errors_ and before the folder its assets were read
    // from.
    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    TempFolder assets_{"layouts"};
    CapturedErrors errors_;
    World world_;
};

// Paths such as "Face/Label" start at the element that holds the widget, not at the root. Many
// values differ on purpose from the defaults checked further down, such as font size 32 against
// 40, sorting order 3 against 0 and deceleration 0.5 against 0.135, so a field that never reached
// its widget would show.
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

// Loads one file that uses the widget types together, builds it once and reads the values back
// through the widgets' own getters. A new field needs an entry in kEveryWidget and a check here.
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

    // Find has to return the element although it is inactive; the checks on its rect and group
    // below rely on that.
    const Object& panel = *shop.Find("Panel");
    EXPECT_FALSE(panel.ActiveSelf());
    const RectTransform& panelRect = *panel.GetComponent<RectTransform>();
    EXPECT_EQ(panelRect.AnchorMin(), Vec2(0, 0.5f));
    EXPECT_EQ(panelRect.AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(panelRect.Pivot(), Vec2(0.5f, 1));
    // A negative size is accepted here because the anchors lie apart on x, 0 and 1: the panel is
    // 40 narrower than its parent. The NegativeSize case below covers anchors that meet.
    EXPECT_EQ(panelRect.SizeDelta(), Vec2(-40, 0));
    EXPECT_EQ(panelRect.AnchoredPosition(), Vec2(0, -20));
    const CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
    // 0.25 has an exact binary form, so plain equality will do. Values such as 0.3 do not, and are
    // compared with EXPECT_FLOAT_EQ.
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_TRUE(group.IgnoreParentGroups());

    const Object& chip = *shop.Find("Chip");
    const Image& image = *chip.GetComponent<Image>();
    EXPECT_EQ(image.GetSprite()->name, "sprites/chip.svg");
    // The last two digits of "#ff000080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502. The comparison is exact, so the expected value is written as the same division.
    EXPECT_EQ(image.GetColor(), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(image.GetType(), Image::Type::Filled);
    EXPECT_EQ(image.GetFillMethod(), FillMethod::Vertical);
    EXPECT_EQ(image.GetFillOrigin(), FillOrigin::Top);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    EXPECT_FALSE(image.FillClockwise());
    EXPECT_TRUE(image.PreserveAspect());
    EXPECT_FALSE(image.RaycastTarget());
    const RectTransform& chipRect = *chip.GetComponent<RectTransform>();
    // The file gives this element no sizeDelta. Its size comes from the sprite through nativeSize,
    // in place of the default 100 by 100.
    EXPECT_EQ(chipRect.SizeDelta(), Vec2(48, 32)) << "native size";
    // The file writes the short form "anchor", which has to arrive as anchorMin.
    EXPECT_EQ(chipRect.AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(chipRect.AnchoredPosition(), Vec2(60, -60));

    EXPECT_EQ(shop.Find("Photo")->GetComponent<RawImage>()->UvRect(), RectF(0, 0.5f, 1, 0.5f));

    const Button& buy = *shop.Find("Buy")->GetComponent<Button>();
    const Text& label = *shop.Find("Buy/Face/Label")->GetComponent<Text>();
    EXPECT_FALSE(buy.Interactable());
    // The address is compared, so the button must point at the very label built in this tree, two
    // levels below it, and not at some other graphic with equal values.
    EXPECT_EQ(buy.TargetGraphic(), &label);
    // Six digits carry no alpha, so "#808080" is compared with a three-part Color, while the eight
    // digits of "#40404080" below give 64 / 255 for each channel and 128 / 255 for alpha.
    EXPECT_EQ(buy.Colors().pressed, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    EXPECT_EQ(buy.Colors().disabled, Color(64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 128 / 255.0f));
    // The size tag stays in the string as written: loading neither strips it nor lets it change
    // FontSize(), which is still 32 on the next line.
    EXPECT_EQ(label.GetText(), "<size=60>Buy</size> now");
    EXPECT_EQ(label.FontSize(), 32);
    EXPECT_TRUE(label.Bold());
    EXPECT_EQ(label.GetColor(), Color(0, 1, 0));
    EXPECT_EQ(label.Alignment(), TextAnchor::LowerRight);
    EXPECT_EQ(label.GetHorizontalOverflow(), Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(label.GetVerticalOverflow(), Text::VerticalOverflow::Overflow);

    const ScrollRect& list = *shop.Find("List")->GetComponent<ScrollRect>();
    // The content path "View/Rows" is followed from List, so from the root it is "List/View/Rows".
    EXPECT_EQ(list.Content(), shop.Find("List/View/Rows")->GetComponent<RectTransform>());
    // Viewport() gives a reference where Content() gives a pointer, hence the address taken here.
    EXPECT_EQ(&list.Viewport(), shop.Find("List/View")->GetComponent<RectTransform>());
    // The file lists no widgets for View. The mask is there because a scrollView names View as its
    // viewport, so rows are clipped without the layout asking for it.
    EXPECT_NE(shop.Find("List/View")->GetComponent<RectMask>(), nullptr);
    EXPECT_EQ(list.Movement(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list.Elasticity(), 0.3f);
    EXPECT_FALSE(list.Inertia());
    EXPECT_FLOAT_EQ(list.DecelerationRate(), 0.5f);

    const InputField& name = *shop.Find("Name")->GetComponent<InputField>();
    EXPECT_EQ(name.TextComponent(), shop.Find("Name/Text")->GetComponent<Text>());
    // The placeholder may be an image, whereas textComponent has to name a child that holds a
    // text, as the ChildWithoutThePartNeeded case shows.
    EXPECT_EQ(name.Placeholder(), shop.Find("Name/Hint")->GetComponent<Image>());
    EXPECT_EQ(name.CharacterLimit(), 8);
    EXPECT_FALSE(name.Interactable());
    EXPECT_EQ(name.GetText(), "Ann");

    EXPECT_NE(shop.Find("Clip")->GetComponent<RectMask>(), nullptr);
    // Checked last, so it covers errors logged while building the tree as well as while loading
    // it.
    EXPECT_TRUE(errors_.Lines().empty());
}

// Pins the defaults that layouts rely on when they leave fields out. Changing one of these values
// in a widget changes the look of each layout that omits the field.
TEST_F(LayoutFileTest, FieldsLeftOutKeepTheWidgetsDefaults) {
    const Template layout = Load(R"({"name": "Plain", "widgets": [{"type": "text"}, {"type": "button"}]})");
    ASSERT_TRUE(layout);
    const Object& plain = world_.Instantiate(layout);
    const Text& text = *plain.GetComponent<Text>();
    EXPECT_EQ(text.FontSize(), 40);
    EXPECT_EQ(text.Alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text.GetColor(), Color::White());
    // Without a targetGraphic the button takes the graphic on its own element, here the text
    // listed before it.
    EXPECT_EQ(plain.GetComponent<Button>()->TargetGraphic(), &text) << "its own graphic";
    const RectTransform& rect = *plain.GetComponent<RectTransform>();
    EXPECT_EQ(rect.SizeDelta(), Vec2(100, 100));
    EXPECT_EQ(rect.Pivot(), Vec2(0.5f, 0.5f));
}

// The pivot of Card is its upper-left corner, so its 400 by 200 area runs from x 0 to 400 and from
// y -200 to 0. Children must be placed from that area and not from the pivot point; only a parent
// with a pivot other than the centre can tell the two apart.
TEST_F(LayoutFileTest, ElementsSitAtTheirAnchorsWhateverTheParentsPivot) {
    const Template layout = Load(R"({"name": "Card", "rect": {"pivot": [0, 1], "sizeDelta": [400, 200]}, "children": [
        {"name": "Inset", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
        {"name": "Badge", "rect": {"anchor": [1, 0], "sizeDelta": [40, 40]}}]})");
    ASSERT_TRUE(layout);
    const Object& card = world_.Instantiate(layout);
    // The card's local space starts at its upper-left corner.
    const auto inset = card.Find("Inset")->GetComponent<RectTransform>()->GetWorldCorners();
    // Inset stretches over the whole card and is 20 smaller each way, 380 by 180. Centred, that
    // leaves a margin of 10 on each side: the lower-left corner is (10, -190) and the upper-right
    // one, index 2, is (390, -10).
    EXPECT_EQ(inset[0], Vec2(10, -190));
    EXPECT_EQ(inset[2], Vec2(390, -10));
    // The anchor [1, 0] is the card's lower-right corner, (400, -200). The badge's pivot lands on
    // it, so its size of 40 by 40 plays no part in the result.
    EXPECT_EQ(card.Find("Badge")->LocalPosition().xy(), Vec2(400, -200));
}

// One template may be built many times, even beneath an earlier instance. The text is changed only
// after both trees exist, so a widget shared between them would show "changed" in the second as
// well.
TEST_F(LayoutFileTest, EachInstanceIsATreeOfItsOwn) {
    const Template layout = Load(R"({"name": "Row", "children": [{"name": "Label", "widgets": [{"type": "text", "text": "a"}]}]})");
    ASSERT_TRUE(layout);
    Object& first = world_.Instantiate(layout);
    Object& second = world_.Instantiate(layout, &first);
    first.Find("Label")->GetComponent<Text>()->SetText("changed");
    EXPECT_EQ(second.Parent(), &first);
    EXPECT_EQ(second.Find("Label")->GetComponent<Text>()->GetText(), "a");
}

// A file the reader cannot use at all: nothing to show, one error.
struct UnusableLayout {
    // Becomes part of the test's name, so it has to be unique in its list and made of letters and
    // digits.
    const char* what;
    const char* json;
    const char* error;  // the whole line logged
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const UnusableLayout& layout, std::ostream* out) { *out << layout.what; }

class UnusableLayoutTest : public LayoutFileTest, public ::testing::WithParamInterface<UnusableLayout> {};

// The whole list of errors is compared, so a second line, or one with other wording, fails the
// test just as a missing one does.
TEST_P(UnusableLayoutTest, IsRefusedWithTheFileAndPositionNamed) {
    EXPECT_FALSE(Load(GetParam().json));
    EXPECT_EQ(errors_.Lines(), std::vector<std::string>{GetParam().error});
}

// In BadJson the fourth line is four spaces and then {"name": "A",}. The comma is column 17 and
// the brace after it column 18, which is the position the error names. A root without a name has
// no path to show, so it is given as "/#1", its place counted from one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UnusableLayoutTest,
    ::testing::Values(
        UnusableLayout{"BadJson", "{\n  \"name\": \"Canvas\",\n  \"children\": [\n    {\"name\": \"A\",}\n  ]\n}",
                       "ui/case.json: line 4, column 18: syntax error while parsing object key - unexpected '}'; "
                       "expected string literal"},
        UnusableLayout{"RootNotAnObject", "[1, 2]", "ui/case.json: /#1: every element needs a \"name\""},
        UnusableLayout{"RootWithoutName", R"({"children": [{"name": "A"}]})",
                       "ui/case.json: /#1: every element needs a \"name\""}),
    [](const ::testing::TestParamInfo<UnusableLayout>& param) { return std::string(param.param.what); });

// A mistake in one element: it is logged naming the file and the element,
// the bad field keeps the widget's default (or the bad widget or element is
// left out), and the rest of the screen still shows.
struct LayoutMistake {
    // Becomes the test's name, so it has to be unique among the cases and hold no spaces or
    // punctuation.
    const char* what;
    std::string element;  // the JSON of /Canvas/A, beside /Canvas/Rest
    std::vector<std::string> errors;  // the whole lines logged
    // Looks at what the mistake left behind in the built screen. The default does nothing, for
    // cases where the logged line and the surviving Rest element say enough.
    std::function<void(const Object& canvas)> leaves = [](const Object&) {};
};
// Prints the name alone. Some elements are huge, such as the 200,000 brackets of RectNotAnObject,
// and would bury the failure message.
void PrintTo(const LayoutMistake& mistake, std::ostream* out) { *out << mistake.what; }

class LayoutMistakeTest : public LayoutFileTest, public ::testing::WithParamInterface<LayoutMistake> {};

// Puts the faulty element before a sound one. Since Rest comes later in the same list, finding it
// with its text proves that the reader went on after the mistake.
TEST_P(LayoutMistakeTest, IsLoggedAndTheRestOfTheScreenShows) {
    // All of this is one line of JSON, and the text before the element is 32 characters long, so
    // the element starts at column 33. NumberBeyondADouble expects its error at column 77 and
    // depends on that: changing the prefix moves the column.
    const Template layout = Load(R"({"name": "Canvas", "children": [)" + GetParam().element +
                                 R"(, {"name": "Rest", "widgets": [{"type": "text", "text": "shown"}]}]})");
    // Compared before anything is built, so mistakes have to be reported by loading itself. The
    // order counts too: UnknownWidgetFields expects 'colour' before 'fontSise', although the file
    // has them the other way round.
    EXPECT_EQ(errors_.Lines(), GetParam().errors);
    // Comes after the comparison of errors, so that a refused layout still shows which lines were
    // logged.
    ASSERT_TRUE(layout);
    const Object& canvas = world_.Instantiate(layout);
    // Runs the screen before looking at it, so that a bad value which does its harm only in use
    // has the chance to do so.
    world_.RunFrames(2);
    const Object* rest = canvas.Find("Rest");
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetComponent<Text>()->GetText(), "shown");
    GetParam().leaves(canvas);
}

// Fetches the element under test. It throws because ASSERT macros cannot be used in a function
// that returns a value; gtest reports the exception as a failure, where following a null pointer
// would end the whole run.
const Object& A(const Object& canvas) {
    const Object* a = canvas.Find("A");
    if (!a) throw std::runtime_error("no /Canvas/A");
    return *a;
}

// Opens one element per level and then closes them all. Nested(2) gives {"name": "L1", "children":
// [{"name": "L2", "children": []}]}, so L1 is the outermost and the deepest has an empty list.
std::string Nested(int depth) {
    std::string json;
    for (int level = 1; level <= depth; ++level) json += R"({"name": "L)" + std::to_string(level) + R"(", "children": [)";
    for (int level = 1; level <= depth; ++level) json += "]}";
    return json;
}

// The path that errors use for the deepest element Nested(depth) makes below Canvas: PathOf(2) is
// "/Canvas/L1/L2", and PathOf(0) is "/Canvas" alone.
std::string PathOf(int depth) {
    std::string path = "/Canvas";
    for (int level = 1; level <= depth; ++level) path += "/L" + std::to_string(level);
    return path;
}

// Each case gives its name, the JSON of A, the exact lines expected and, where it matters, what
// must be left. An error reads from the outside in: file, element path, widget or rect, field,
// problem. An element without a usable name appears as its place in the list counted from one,
// such as /Canvas/A/#2. To add a case, add an entry here; the test body stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutMistakeTest,
    ::testing::Values(
        LayoutMistake{"UnknownWidget",
                      R"({"name": "A", "widgets": [{"type": "txt"}, {"type": "text", "text": "kept"}]})",
                      {"ui/case.json: /Canvas/A: unknown widget 'txt'"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Text>()->GetText(), "kept"); }},
        LayoutMistake{"WidgetWithoutType", R"({"name": "A", "widgets": [{"text": "t"}]})",
                      {"ui/case.json: /Canvas/A: type: missing: every widget names its type"}},
        LayoutMistake{"WidgetNotAnObject", R"({"name": "A", "widgets": ["image"]})",
                      {"ui/case.json: /Canvas/A: expected an object, got \"image\""},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Image>(), nullptr); }},
        LayoutMistake{"SecondWidgetOfAKind", R"({"name": "A", "widgets": [{"type": "image"}, {"type": "image"}]})",
                      {"ui/case.json: /Canvas/A: a second 'image' widget"},
                      [](const Object& canvas) { EXPECT_NE(A(canvas).GetComponent<Image>(), nullptr); }},
        LayoutMistake{"UnknownWidgetFields",
                      R"({"name": "A", "widgets": [{"type": "text", "fontSise": 20, "text": "t", "colour": "#ff0000"}]})",
                      {"ui/case.json: /Canvas/A: text: unknown field 'colour'",
                       "ui/case.json: /Canvas/A: text: unknown field 'fontSise'"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Text>()->GetText(), "t"); }},
        LayoutMistake{"UnknownElementField", R"({"name": "A", "colour": "#ffffff"})",
                      {"ui/case.json: /Canvas/A: unknown field 'colour'"}},
        LayoutMistake{"UnknownRectField", R"({"name": "A", "rect": {"position": [0, 0], "sizeDelta": [20, 30]}})",
                      {"ui/case.json: /Canvas/A: rect: unknown field 'position'"},
                      [](const Object& canvas) {
                          // One unknown field does not cost the rect its others: sizeDelta is
                          // still applied.
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->SizeDelta(), Vec2(20, 30));
                      }},
        LayoutMistake{"MissingChildPath",
                      R"({"name": "A", "widgets": [{"type": "image"}, {"type": "button", "targetGraphic": "Lable"}],
                          "children": [{"name": "Label", "widgets": [{"type": "text"}]}]})",
                      {"ui/case.json: /Canvas/A: button: targetGraphic: no child 'Lable'"},
                      [](const Object& canvas) {
                          // A path that leads nowhere counts as one not given, so the button falls
                          // back to the image on its own element.
                          EXPECT_EQ(A(canvas).GetComponent<Button>()->TargetGraphic(), A(canvas).GetComponent<Image>())
                              << "its own graphic";
                      }},
        LayoutMistake{"ChildWithoutThePartNeeded",
                      R"({"name": "A", "widgets": [{"type": "inputField", "textComponent": "Box"}],
                          "children": [{"name": "Box", "widgets": [{"type": "image"}]}]})",
                      {"ui/case.json: /Canvas/A: inputField: textComponent: 'Box' has no text"},
                      [](const Object& canvas) {
                          // The input field itself is kept, only without its text, so whoever uses
                          // one has to allow for a null TextComponent().
                          EXPECT_EQ(A(canvas).GetComponent<InputField>()->TextComponent(), nullptr);
                      }},
        LayoutMistake{"EmptyPath", R"({"name": "A", "widgets": [{"type": "button", "targetGraphic": ""}]})",
                      {"ui/case.json: /Canvas/A: button: targetGraphic: expected a path of child names, got \"\""}},
        LayoutMistake{"WrongType", R"({"name": "A", "widgets": [{"type": "text", "fontSize": "big", "bold": true}]})",
                      {"ui/case.json: /Canvas/A: text: fontSize: expected an integer, got \"big\""},
                      [](const Object& canvas) {
                          // The wrong field keeps its default of 40, while the right one beside it
                          // is still read.
                          EXPECT_EQ(A(canvas).GetComponent<Text>()->FontSize(), 40);
                          EXPECT_TRUE(A(canvas).GetComponent<Text>()->Bold());
                      }},
        LayoutMistake{"IntegerBeyondAnInt", R"({"name": "A", "widgets": [{"type": "canvas", "sortingOrder": 3000000000}]})",
                      {"ui/case.json: /Canvas/A: canvas: sortingOrder: expected an integer from -2147483648 to "
                       "2147483647, got 3000000000"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Canvas>()->SortingOrder(), 0); }},
        LayoutMistake{"IntegerWrittenAsAFloat", R"({"name": "A", "widgets": [{"type": "text", "fontSize": 1e30}]})",
                      {"ui/case.json: /Canvas/A: text: fontSize: expected an integer, got 1e+30"}},
        LayoutMistake{"NoFontSize", R"({"name": "A", "widgets": [{"type": "text", "fontSize": 0}]})",
                      {"ui/case.json: /Canvas/A: text: fontSize: expected an integer from 1 to 1920, got 0"}},
        // Drawn, such a size takes gigabytes and brings the game down.
        LayoutMistake{"FontTallerThanTheScreen", R"({"name": "A", "widgets": [{"type": "text", "fontSize": 1000000}]})",
                      {"ui/case.json: /Canvas/A: text: fontSize: expected an integer from 1 to 1920, got 1000000"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Text>()->FontSize(), 40); }},
        LayoutMistake{"WrongVector", R"({"name": "A", "rect": {"pivot": [0.5]}})",
                      {"ui/case.json: /Canvas/A: rect: pivot: expected [x, y], got [0.5]"},
                      [](const Object& canvas) {
                          // Half a vector is not used in part: the 0.5 that was given is dropped
                          // along with the missing number. The default pivot has the same x, so it
                          // is y that shows a whole vector is in place.
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->Pivot(), Vec2(0.5f, 0.5f));
                      }},
        LayoutMistake{"NumberBeyondAFloat", R"({"name": "A", "rect": {"anchoredPosition": [1e39, 5]}})",
                      {"ui/case.json: /Canvas/A: rect: anchoredPosition: expected [x, y] of numbers from -3.40282e+38 "
                       "to 3.40282e+38, got [1e+39,5]"}},
        LayoutMistake{"NumberBeyondADouble", R"({"name": "A", "rect": {"anchoredPosition": [1e400, 5], "sizeDelta": [20, 30]}})",
                      {"ui/case.json: line 1, column 77: number out of range: 1e400 (read as null)",
                       "ui/case.json: /Canvas/A: rect: anchoredPosition: expected [x, y], got [null,5]"},
                      [](const Object& canvas) {
                          // 1e400 is too large even for a double, so it is read as null and logged
                          // twice, once as a number and once as part of the vector. The 1e39 of
                          // the case before fits a double but not a float, whose limit is about
                          // 3.4e38, and gives only the range error.
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->AnchoredPosition(), Vec2(0, 0));
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->SizeDelta(), Vec2(20, 30));
                      }},
        LayoutMistake{"NegativeSize", R"({"name": "A", "rect": {"sizeDelta": [-200, 100]}, "widgets": [{"type": "button"}]})",
                      {"ui/case.json: /Canvas/A: rect: sizeDelta: expected no negative width or height where the "
                       "anchors meet (set anchorMin and anchorMax apart for a margin), got [-200,100]"},
                      [](const Object& canvas) {
                          // No anchors are given, so the default ones meet and the size is the
                          // element's real size, where -200 makes no sense. The whole vector is
                          // refused: the height stays at its default along with the width.
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->SizeDelta(), Vec2(100, 100));
                      }},
        LayoutMistake{"AnchorWithAnchorMin", R"({"name": "A", "rect": {"anchor": [1, 1], "anchorMin": [0, 0], "anchorMax": [1, 0]}})",
                      {"ui/case.json: /Canvas/A: rect: anchor: give either anchor or anchorMin and anchorMax"},
                      [](const Object& canvas) {
                          // When both forms are given, anchorMin and anchorMax win. The short form
                          // would have made this (1, 1).
                          EXPECT_EQ(A(canvas).GetComponent<RectTransform>()->AnchorMax(), Vec2(1, 0));
                      }},
        LayoutMistake{"RectNotAnObject",
                      R"({"name": "A", "rect": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                      {"ui/case.json: /Canvas/A: rect: expected an object, got a list of 1 item"}},
        LayoutMistake{"WrongColour", R"({"name": "A", "widgets": [{"type": "image", "color": "#12345"}]})",
                      {"ui/case.json: /Canvas/A: image: color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
                       "\"#12345\""},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<Image>()->GetColor(), Color::White()); }},
        LayoutMistake{"UnknownChoice",
                      R"({"name": "A", "widgets": [{"type": "scrollView", "content": "B", "movement": "bouncy"}],
                          "children": [{"name": "B"}]})",
                      {"ui/case.json: /Canvas/A: scrollView: movement: 'bouncy' is not one of elastic, clamped"},
                      [](const Object& canvas) {
                          // Only the unknown movement is dropped. The scroll view still has its
                          // content, without which it would not be built at all, as
                          // ScrollViewWithoutContent shows.
                          const ScrollRect& view = *A(canvas).GetComponent<ScrollRect>();
                          EXPECT_EQ(view.Movement(), ScrollRect::MovementType::Elastic);
                          EXPECT_NE(view.Content(), nullptr);
                      }},
        // Below zero a fling's speed turns NaN and the content vanishes; above one it speeds up for ever.
        LayoutMistake{"DecelerationBeyondAShare",
                      R"({"name": "A", "widgets": [{"type": "scrollView", "content": "B", "decelerationRate": -0.5}],
                          "children": [{"name": "B"}]})",
                      {"ui/case.json: /Canvas/A: scrollView: decelerationRate: expected a number from 0 to 1, got -0.5"},
                      [](const Object& canvas) {
                          // The refused value is not clamped to the nearest limit, which would
                          // give 0; the widget's own default stays.
                          EXPECT_FLOAT_EQ(A(canvas).GetComponent<ScrollRect>()->DecelerationRate(), 0.135f);
                      }},
        LayoutMistake{"AlphaBeyondAShare", R"({"name": "A", "widgets": [{"type": "canvasGroup", "alpha": 2}]})",
                      {"ui/case.json: /Canvas/A: canvasGroup: alpha: expected a number from 0 to 1, got 2"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<CanvasGroup>()->Alpha(), 1); }},
        // A reference screen of no size scales the canvas without end: nothing on it shows.
        LayoutMistake{"ReferenceScreenOfNoSize",
                      R"({"name": "A", "widgets": [{"type": "canvas", "scaler": {"referenceResolution": [0, 0]}}]})",
                      {"ui/case.json: /Canvas/A: canvas: scaler: referenceResolution: expected [x, y] of numbers from 1 "
                       "to 3.40282e+38, got [0,0]"},
                      [](const Object& canvas) {
                          // The default reference resolution remains, as the refused one is
                          // dropped whole.
                          EXPECT_EQ(A(canvas).GetComponent<Canvas>()->Scaler().referenceResolution, Vec2(1080, 1920));
                      }},
        LayoutMistake{"MissingSprite", R"({"name": "A", "widgets": [{"type": "image", "sprite": "sprites/none.svg"}]})",
                      {"ui/case.json: /Canvas/A: image: sprite: no file 'sprites/none.svg' in the assets"},
                      [](const Object& canvas) { EXPECT_FALSE(A(canvas).GetComponent<Image>()->GetSprite()); }},
        LayoutMistake{"SpriteNameTooLongForTheFileSystem",
                      R"({"name": "A", "widgets": [{"type": "image", "sprite": ")" + std::string(5000, 'a') + R"("}]})",
                      {"ui/case.json: /Canvas/A: image: sprite: no file '" + std::string(5000, 'a') +
                       "' in the assets (File name too long)"},
                      [](const Object& canvas) { EXPECT_FALSE(A(canvas).GetComponent<Image>()->GetSprite()); }},
        LayoutMistake{"SpriteOutsideTheAssets",
                      R"({"name": "A", "widgets": [{"type": "image", "sprite": "ui/../sprites/chip.svg"}]})",
                      {"ui/case.json: /Canvas/A: image: sprite: 'ui/../sprites/chip.svg' is not a name inside the assets"},
                      [](const Object& canvas) { EXPECT_FALSE(A(canvas).GetComponent<Image>()->GetSprite()); }},
        LayoutMistake{"ScrollViewWithoutContent", R"({"name": "A", "widgets": [{"type": "scrollView"}]})",
                      {"ui/case.json: /Canvas/A: scrollView: content: missing: a scroll view scrolls a child"},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).GetComponent<ScrollRect>(), nullptr); }},
        LayoutMistake{"ElementWithoutName", R"({"name": "A", "children": [{"name": "B"}, {"active": true}]})",
                      {"ui/case.json: /Canvas/A/#2: every element needs a \"name\""},
                      [](const Object& canvas) { EXPECT_EQ(A(canvas).ChildCount(), 1u); }},
        LayoutMistake{"ElementNotAnObject", R"({"name": "A", "children": [42, {"name": "B"}]})",
                      {"ui/case.json: /Canvas/A/#1: every element needs a \"name\""},
                      [](const Object& canvas) { EXPECT_NE(A(canvas).Find("B"), nullptr); }},
        LayoutMistake{"ChildrenNotAList", R"({"name": "A", "children": {"name": "B"}})",
                      {"ui/case.json: /Canvas/A: children: expected a list, got {\"name\":\"B\"}"}},
        LayoutMistake{"WrongActive", R"({"name": "A", "active": "no"})",
                      {"ui/case.json: /Canvas/A: active: expected true or false, got \"no\""},
                      [](const Object& canvas) { EXPECT_TRUE(A(canvas).ActiveSelf()); }},
        // Far deeper, reading the tree would overflow the stack.
        LayoutMistake{"NestedTooDeep", Nested(20000),
                      {"ui/case.json: " + PathOf(64) + "/#1: more than 64 elements deep"},
                      [](const Object& canvas) {
                          // Errors give paths from the root, while Find starts at the canvas, so
                          // the leading "/Canvas/" is cut off: "/Canvas/L1/L2" would become
                          // "L1/L2".
                          const std::string below = PathOf(64).substr(std::string("/Canvas/").size());
                          EXPECT_NE(canvas.Find(below), nullptr);
                          // The limit counts levels below Canvas. L64 is the last one kept, and
                          // L65 is left out together with all beneath it, so L64 ends up with no
                          // children.
                          EXPECT_EQ(canvas.Find(below)->ChildCount(), 0u);
                      }}),
    [](const ::testing::TestParamInfo<LayoutMistake>& param) { return std::string(param.param.what); });

// Calls LoadLayout directly, because Load would create the file it names. Only the start of the
// line is compared, which leaves the wording after "cannot be read" open.
TEST_F(LayoutFileTest, AMissingFileIsRefusedAndLogged) {
    EXPECT_FALSE(LoadLayout("ui/absent.json"));
    // Has to stop the test when nothing was logged, since the next line calls front().
    ASSERT_EQ(errors_.Lines().size(), 1u);
    EXPECT_TRUE(errors_.Lines().front().starts_with("ui/absent.json: cannot be read")) << errors_.Lines().front();
}

}  // namespace
}  // namespace rt
