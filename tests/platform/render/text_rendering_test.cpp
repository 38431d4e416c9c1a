// Texts on the device: rasterised once per distinct text and style, measured, set in lines.
#include "support/headless_graphics_fixture.hpp"

#include <string>

#include "platform/render/font_library.hpp"

namespace rt::testing {
namespace {

using TextRenderingTest = HeadlessGraphicsTest;

// The returned texture and the running count are checked together: the same pointer shows that the
// stored texture came back, and an unmoved count shows that no work was done on the way.
TEST_F(TextRenderingTest, AnUnchangedTextIsRasterisedOnce) {
    const TextStyle style;
    const auto first = G().TextTexture(style, "Gold 120");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(G().RasterisedTextCount(), 1);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(G().TextTexture(style, "Gold 120"), first);
    EXPECT_EQ(G().RasterisedTextCount(), 1);

    EXPECT_NE(G().TextTexture(style, "Gold 125"), first);
    EXPECT_EQ(G().RasterisedTextCount(), 2);
    // Only the size differs here, so a cache keyed by the text alone would hand back the first
    // texture and leave the count at 2.
    TextStyle bigger = style;
    bigger.size = 60;
    EXPECT_NE(G().TextTexture(bigger, "Gold 120"), first);
    EXPECT_EQ(G().RasterisedTextCount(), 3);
}

// The count is read straight after the first measurement, because the texture request further down
// raises it. Measuring again once the texture exists must give the same size, so a layout doesn't
// shift after the first draw.
TEST_F(TextRenderingTest, MeasuringGivesTheTextureSizeWithoutRasterising) {
    const TextStyle style;
    const Vec2 measured = G().MeasureText(style, "Race!");
    EXPECT_EQ(G().RasterisedTextCount(), 0);
    EXPECT_GT(measured.x, 0);
    EXPECT_GT(measured.y, 0);
    const auto texture = G().TextTexture(style, "Race!");
    EXPECT_EQ(Vec2(texture->Width(), texture->Height()), measured);
    EXPECT_EQ(G().MeasureText(style, "Race!"), measured);
}

// The second text has characters but nothing between its tags, so emptiness is judged after the
// markup is taken out. The answer is a null texture, which callers have to check for before they
// draw.
TEST_F(TextRenderingTest, AnEmptyTextHasNothingToShow) {
    EXPECT_EQ(G().TextTexture({}, ""), nullptr);
    EXPECT_EQ(G().TextTexture({}, "<size=60></size>"), nullptr);
    EXPECT_EQ(G().MeasureText({}, ""), Vec2());
    EXPECT_EQ(G().RasterisedTextCount(), 0);
}

TEST_F(TextRenderingTest, SizeMarkupSetsLargerRunsAndHidesTheTags) {
    const TextStyle style{.size = 20};
    const Vec2 plain = G().MeasureText(style, "Big small");
    const Vec2 marked = G().MeasureText(style, "<size=40>Big</size> small");
    EXPECT_GT(marked.x, plain.x);
    EXPECT_GT(marked.y, plain.y);
    // The upper bound shows that the closing tag ends the larger run: were " small" also set at
    // 40, the two widths would be equal.
    EXPECT_LT(marked.x, G().MeasureText({.size = 40}, "Big small").x);
    // The tags take no room: the nested run at the base size measures as one plain line does.
    EXPECT_EQ(G().MeasureText(style, "<size=20>Big<size=20> small</size></size>"), plain);
}

// Sizes come from layouts and downloaded texts: an absurd one draws at the largest size, it never runs out of memory.
TEST_F(TextRenderingTest, SizesBeyondTheLargestDrawAtTheLargest) {
    const Vec2 largest = G().MeasureText({.size = FontLibrary::kLargestSize}, "W");
    EXPECT_EQ(G().MeasureText({.size = 1000000}, "W"), largest);
    // Zero and negative sizes are raised to 1, so -40 measures as 1 does and not as 40.
    EXPECT_EQ(G().MeasureText({.size = 0}, "W"), G().MeasureText({.size = 1}, "W"));
    EXPECT_EQ(G().MeasureText({.size = -40}, "W"), G().MeasureText({.size = 1}, "W"));
}

TEST_F(TextRenderingTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    const TextStyle style{.size = 20};
    const Vec2 oneLine = G().MeasureText(style, "Collect");
    const Vec2 twoLines = G().MeasureText(style, "Collect\nCollect");
    // Both lines hold the same word, so the width is that of the widest line and not a sum, and
    // the height is two line heights with no gap added between them.
    EXPECT_EQ(twoLines.x, oneLine.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * oneLine.y);

    const std::string sentence = "one two three four five six";
    const Vec2 unwrapped = G().MeasureText(style, sentence);
    // Half the unwrapped width needs at least two lines. A word that doesn't fit moves down whole
    // and can leave a line short, so a third line is allowed and the height has only a lower
    // bound.
    const TextStyle narrow{.size = 20, .wrapWidth = unwrapped.x / 2};
    const Vec2 wrapped = G().MeasureText(narrow, sentence);
    EXPECT_LE(wrapped.x, narrow.wrapWidth);
    EXPECT_GE(wrapped.y, 2 * oneLine.y);
}

// The text has no spaces, so breaking at spaces alone would leave it on one line. Its eight
// characters, if equally wide, get room for 4.8 of them at 0.6 of the width: four fit on a line,
// which makes exactly two lines.
TEST_F(TextRenderingTest, ChineseWrapsBetweenCharacters) {
    const TextStyle style{.size = 20};
    const std::string text = "开始比赛开始比赛";
    const Vec2 unwrapped = G().MeasureText(style, text);
    const Vec2 wrapped = G().MeasureText({.size = 20, .wrapWidth = unwrapped.x * 0.6f}, text);
    EXPECT_LE(wrapped.x, unwrapped.x * 0.6f);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * unwrapped.y);
}

// Where ink starts and ends along a row of the drawn text.
std::pair<int, int> InkSpan(const std::vector<std::uint32_t>& row) {
    // Both ends stay -1 when the row has no ink, which the caller checks before it compares them.
    int first = -1, last = -1;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        // The top byte is red, enough to find white text on black. The threshold at half skips the
        // faint edges of glyphs.
        if ((row[static_cast<std::size_t>(x)] >> 24) > 128) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST_F(TextRenderingTest, ShortLinesSitByTheirAlignment) {
    struct Case {
        TextStyle::Align align;
        bool inkNearLeft, inkNearRight;
    };
    for (const Case& c : {Case{TextStyle::Align::Left, true, false}, Case{TextStyle::Align::Center, false, false},
                          Case{TextStyle::Align::Right, false, true}}) {
        const TextStyle style{.size = 16, .align = c.align};
        // The long second line sets the texture's width, which leaves the single letter above it
        // room to move with the alignment.
        const auto texture = G().TextTexture(style, "I\nIIIIIIII");
        ASSERT_NE(texture, nullptr);
        // Each case draws over the same target, so without clearing it the ink of the previous
        // alignment would be read too.
        G().Clear(Color::Black());
        G().DrawTexture(*texture, RectF{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
        // With two lines, a quarter of the height is the middle of the first: row 10 of a texture
        // 40 high.
        const float firstLineMiddle = static_cast<float>(texture->Height() / 4);
        const auto [first, last] = InkSpan(G().ReadPixels({0, firstLineMiddle, static_cast<float>(texture->Width()), 1}));
        ASSERT_GE(first, 0) << "no ink on the first line";
        // In a texture 80 wide the margin is 20: left ink starts before 20, right ink reaches 60
        // or beyond, and a centred letter near 40 does neither.
        const int margin = texture->Width() / 4;
        EXPECT_EQ(first < margin, c.inkNearLeft) << static_cast<int>(c.align);
        EXPECT_EQ(last >= texture->Width() - margin, c.inkNearRight) << static_cast<int>(c.align);
    }
}

TEST_F(TextRenderingTest, TextsAreWhiteAndTakeTheirColourFromTheTint) {
    const auto texture = G().TextTexture({.size = 40}, "■■■");
    ASSERT_NE(texture, nullptr);
    G().Clear(Color::Black());
    G().DrawTexture(*texture, RectF{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                    Color{0, 1, 0});
    int green = 0;
    for (std::uint32_t pixel : G().ReadPixels()) {
        if (PixelNear(pixel, kGreen, 2)) ++green;
        // Partly covered edge pixels are held to this too. It asserts so that a wrong tint stops
        // at the first pixel instead of reporting one failure for each.
        ASSERT_EQ(pixel >> 24, 0u) << "no red anywhere";
    }
    EXPECT_GT(green, 50);
}

TEST_F(TextRenderingTest, BeyondTheBudgetTheLeastRecentlyUsedTextsAreRasterisedAgain) {
    const TextStyle style;
    const Vec2 size = G().MeasureText(style, "first");
    // At four bytes a pixel this is room for one and a half textures the size of "first": 24000
    // bytes if it measures 100 by 40, where two would need 32000.
    G().SetTextCacheBudget(static_cast<std::size_t>(size.x * size.y * 4 * 1.5f));
    G().TextTexture(style, "first");
    G().TextTexture(style, "second");  // pushes "first" out
    EXPECT_NE(G().TextTexture(style, "second"), nullptr);
    EXPECT_EQ(G().RasterisedTextCount(), 2);
    G().TextTexture(style, "first");
    EXPECT_EQ(G().RasterisedTextCount(), 3);

    // A larger budget brings nothing back by itself: "second" is rasterised once more, and "first"
    // is still held.
    G().SetTextCacheBudget(64u << 20);
    G().TextTexture(style, "second");
    G().TextTexture(style, "first");
    EXPECT_EQ(G().RasterisedTextCount(), 4);  // "second" went when "first" came back, then stayed
}

}  // namespace
}  // namespace rt::testing
