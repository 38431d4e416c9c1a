/*
 * Shows a string as one textured quad. PrepareForDrawing scales the font size and the markup to
 * pixels and asks the device for a texture when the result differs from what the present one was
 * made from; PopulateMesh then converts the texture's size back to canvas units, aligns it in the
 * rect and cuts it if asked. Colour is applied to the quad and is no part of that comparison, so
 * changing it needs no new texture.
 */
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/ui/rect_transform.hpp"
#include "platform/render/text_markup.hpp"

namespace rt {
namespace {

// Rounds to the nearest pixel and stays at 1 or more: size 40 at 1.5 pixels per unit is 60.
int ScaledSize(int size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

// The markup's sizes are canvas units; the device takes pixels.
std::string ScaledMarkup(const std::string& text, int baseSize, float pixelsPerUnit) {
    if (text.find('<') == std::string::npos) return text;
    std::string scaled;
    for (const TextRun& run : ParseSizeMarkup(text, baseSize)) {
        // Runs at the base size go out without a tag, because the style already carries that size
        // scaled. With a base of 40 at 1.5 pixels per unit, a run of size 60 is tagged 90.
        if (run.size == baseSize) {
            scaled += run.text;
        } else {
            scaled += fmt::format("<size={}>{}</size>", ScaledSize(run.size, pixelsPerUnit), run.text);
        }
    }
    return scaled;
}

// Both helpers rely on TextAnchor listing its values row by row, three to a row: LowerCenter is 7,
// so column 1 and row 2.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    if (overflow == horizontalOverflow_) return;
    horizontalOverflow_ = overflow;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    if (overflow == verticalOverflow_) return;
    verticalOverflow_ = overflow;
    SetVerticesDirty();
}

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    static constexpr TextStyle::Align kAligns[] = {TextStyle::Align::Left, TextStyle::Align::Center,
                                                   TextStyle::Align::Right};
    TextStyle style;
    style.size = ScaledSize(fontSize_, pixelsPerUnit);
    style.align = kAligns[Column(alignment_)];
    style.bold = bold_;
    if (horizontalOverflow_ == HorizontalOverflow::Wrap) {
        // The width is part of the style, so resizing a wrapping label changes the comparison in
        // PrepareForDrawing and lays the lines out anew.
        style.wrapWidth = std::max(1.0f, GetRectTransform().Size().x * pixelsPerUnit);
    }
    return style;
}

void Text::PrepareForDrawing(Graphics& graphics, float pixelsPerUnit) {
    const TextStyle style = StyleAt(pixelsPerUnit);
    std::string shown = ScaledMarkup(text_, fontSize_, pixelsPerUnit);
    const bool textureLost = texture_ && !texture_->Handle();
    // Compares the scaled results rather than the inputs, so a scale change that rounds to the
    // same style and text keeps the texture. A texture whose handle is gone is made again even if
    // nothing else changed.
    if (&graphics == device_ && style == rasterisedStyle_ && shown == rasterisedText_ && !textureLost) return;
    texture_ = graphics.TextTexture(style, shown);
    device_ = &graphics;
    rasterisedStyle_ = style;
    rasterisedText_ = std::move(shown);
    // Stored only along with a new texture, as PopulateMesh must divide by the scale that texture
    // was made for.
    pixelsPerUnit_ = pixelsPerUnit;
    SetVerticesDirty();
}

RectF Text::PlacedRect(Vec2 size) const {
    const RectF area = GetRectTransform().Rect();
    const float slackX = area.w - size.x, slackY = area.h - size.y;
    const float x = area.x + slackX * static_cast<float>(Column(alignment_)) / 2;
    // Row 0 is the upper one but y runs up, hence the 2 - row: with 60 units to spare, upper text
    // sits 60 above the rect's bottom, middle text 30 and lower text 0. Text larger than the rect
    // makes the slack negative and sticks out on the side away from its anchor, or on both when
    // centred.
    const float y = area.y + slackY * static_cast<float>(2 - Row(alignment_)) / 2;
    return {x, y, size.x, size.y};
}

void Text::PopulateMesh(UiMesh& mesh) const {
    if (!texture_) return;
    const Vec2 pixels{static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
    const Vec2 size = pixels / pixelsPerUnit_;
    RectF placed = PlacedRect(size);
    RectF uv{0, 0, 1, 1};
    if (verticalOverflow_ == VerticalOverflow::Truncate) {
        // Cut at the rect's bottom and top; v runs down the texture from its top.
        const RectF area = GetRectTransform().Rect();
        const float bottom = std::max(placed.y, area.y), top = std::min(placed.y + placed.h, area.y + area.h);
        if (top <= bottom) return;
        // The texture coordinates need the uncut rectangle, so they are computed before placed is
        // overwritten. Text from -10 to 110 in a rect from 0 to 100 gives uv.y = 10 / 120 and uv.h
        // = 100 / 120.
        uv.y = (placed.y + placed.h - top) / placed.h;
        uv.h = (top - bottom) / placed.h;
        placed.y = bottom;
        placed.h = top - bottom;
    }
    mesh.AddRect(placed, GetColor(), uv);
}

}  // namespace rt
