// Texts on the UI: rasterised once, placed by their anchor, wrapped and cut
// at their rect.
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui_drawing_fixture.hpp"

namespace rt::testing {
namespace {

// The box of lit output pixels (top-left origin), or an empty one.
struct LitBox {
    // Starts inside out, with left and top beyond any output pixel and right and bottom before the
    // first, so the first lit pixel sets all four sides. If none is lit, right stays below left.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    // Both edges are lit pixels, hence the one more: from 10 to 13 is four pixels.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    // The far pixel's outer edge is one further on, so pixels 10 to 13 have their centre at 12.
    float CentreX() const { return static_cast<float>(left + right + 1) / 2; }
    float CentreY() const { return static_cast<float>(top + bottom + 1) / 2; }
};

class UiTextTest : public UiDrawingTest {
protected:
    // Puts a label at the screen's centre. Its size is in canvas units, ten to an output pixel, so
    // 500 units are 50 pixels.
    Text& Label(std::string text, Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter) {
        Text& label = scene.Element("label", {0, 0}, size).AddComponent<Text>();
        label.SetText(std::move(text));
        label.SetFontSize(200);  // 20 pixels on this output
        label.SetAlignment(alignment);
        return label;
    }
    LitBox Lit() const {
        // Reads what was drawn last, so Draw has to come first after a change to a label.
        const auto pixels = graphics->ReadPixels();
        LitBox box;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Takes the top eight bits of the pixel and skips the lower half of their range,
                // so faint glyph edges don't widen the box.
                if ((pixels[static_cast<std::size_t>(y * kWidth + x)] >> 24) <= 127) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
        return box;
    }
};

TEST_F(UiTextTest, AnUnchangedTextIsRasterisedOnce) {
    Text& label = Label("Lv 12", {1000, 400});
    Draw();
    // Counted from here, so that whatever was rasterised before this point doesn't matter.
    const int once = graphics->RasterisedTextCount();
    label.SetColor({1, 0.5f, 0, 1});
    // Colour and scale are changed together over several frames; neither may cost a new
    // rasterising, while a change of the string costs exactly one.
    label.GetObject().SetLocalScale({1.2f, 1.2f, 1});
    scene.world.RunFrames(5);
    EXPECT_EQ(graphics->RasterisedTextCount(), once);
    label.SetText("Lv 13");
    Draw();
    EXPECT_EQ(graphics->RasterisedTextCount(), once + 1);
}

struct AnchorCase {
    TextAnchor anchor;
    // Also the share of the free room before the text, in halves: column 1 puts half of it on the
    // left, column 2 all of it.
    int column, row;  // 0 left/upper, 1 centre, 2 right/lower
};

TEST_F(UiTextTest, TheAnchorPlacesTheTextInItsRect) {
    // The rect covers 80 × 120 pixels of the output, its left and top edges at 14 and 36.
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Text& label = Label("8", {800, 1200}, c.anchor);
        Draw();
        const LitBox box = Lit();
        // An empty box has nonsense sizes, so stop before they go into the sums below.
        ASSERT_FALSE(box.Empty());
        // The room left over in the rect. A glyph 12 pixels wide leaves 68, so its left edge is
        // expected at 14, 48 or 82.
        const float slackX = 80 - static_cast<float>(box.Width()), slackY = 120 - static_cast<float>(box.Height());
        // Glyphs sit inside their line's box, so allow a few pixels of side bearing and line gap.
        EXPECT_NEAR(box.left, 14 + slackX * static_cast<float>(c.column) / 2, 4);
        EXPECT_NEAR(box.top, 36 + slackY * static_cast<float>(c.row) / 2, 6);
        // Each case adds another label to the same scene; left showing, this one would be part of
        // the next case's box.
        label.GetObject().SetActive(false);
    }
}

TEST_F(UiTextTest, ALongTextWrapsAtItsRectOrRunsPastIt) {
    // The rect is 50 pixels wide and the text 20 pixels high, so a height above 40 needs several
    // lines and one below 30 means a single line.
    Text& label = Label("go go go go go go", {500, 1600});
    Draw();
    const LitBox wrapped = Lit();
    EXPECT_LE(wrapped.Width(), 50);
    EXPECT_GT(wrapped.Height(), 40);  // more than one line

    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    Draw();
    const LitBox running = Lit();
    EXPECT_GT(running.Width(), 50);
    EXPECT_LT(running.Height(), 30);
}

TEST_F(UiTextTest, ATallTextIsCutAtItsRectUnlessItMayOverflow) {
    // Narrow enough to wrap and just 30 pixels tall. Anchored at the top, the extra lines run out
    // at the bottom, where the cut is measured.
    Text& label = Label("go go go go go go", {500, 300}, TextAnchor::UpperCenter);
    Draw();
    // The rect's bottom edge is 15 pixels below the centre row.
    EXPECT_LE(Lit().bottom, kHeight / 2 + 15);
    label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    Draw();
    EXPECT_GT(Lit().bottom, kHeight / 2 + 20);
}

TEST_F(UiTextTest, MarkupSizesAreCanvasUnitsToo) {
    Text& label = Label("<size=400>H</size>", {1000, 1000});
    // Smaller than the marked size, so that markup which did nothing would come out much lower
    // than the plain text of size 400 it is compared with.
    label.SetFontSize(100);
    Draw();
    const int marked = Lit().Height();
    label.SetText("H");
    label.SetFontSize(400);
    Draw();
    EXPECT_NEAR(marked, Lit().Height(), 1);
    // Guards against both texts being equally small: 400 units are 40 pixels, and a capital fills
    // a good part of that.
    EXPECT_GT(marked, 20);
}

TEST(UiTextWithoutDeviceTest, ItHasNoMeshButKeepsItsRectForTouches) {
    // A scene without the drawing fixture, so there is no graphics device to rasterise with.
    // Layout and touches must work all the same.
    UiScene scene;
    Text& label = scene.Element("label", {0, 0}, {300, 100}).AddComponent<Text>();
    label.SetText("Tap To Switch");
    scene.Frame();
    EXPECT_TRUE(label.Mesh().vertices.empty());
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({0, 0})), &label);
}

}  // namespace
}  // namespace rt::testing
