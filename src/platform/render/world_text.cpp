/*
 * Lays out a text as a textured quad in its object's space and keeps what the graphics device gave
 * for it. Setters that alter the rasterised image drop both the texture and the measured size;
 * WorldBounds then measures again and Draw fetches a new texture when next called. Both pass their
 * pixel size through LocalCorners, so the reported box and the drawn one follow the same anchor
 * and scale.
 */
#include "platform/render/world_text.hpp"

#include "platform/core/object.hpp"

namespace rt {
namespace {

// The anchor as a fraction of the box from its bottom-left corner.
Vec2 AnchorFraction(TextAnchor anchor) {
    // Relies on the enumerators running row by row from the upper left, three to a row: UpperRight
    // is 2, so column 2 and row 0 give {1, 1}.
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3), row = static_cast<float>(index / 3);
    return {column * 0.5f, 1.0f - row * 0.5f};
}

}  // namespace

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void WorldText::SetFontSize(int pixelsPerEm) {
    if (pixelsPerEm == style_.size || pixelsPerEm < 1) return;
    style_.size = pixelsPerEm;
    Changed();
}

void WorldText::SetBold(bool bold) {
    if (bold == style_.bold) return;
    style_.bold = bold;
    Changed();
}

void WorldText::SetAlignment(TextStyle::Align align) {
    if (align == style_.align) return;
    style_.align = align;
    Changed();
}

void WorldText::Changed() {
    texture_.reset();
    measureStale_ = true;
}

Vec2 WorldText::PixelSize() const {
    if (measureStale_) {
        Graphics* graphics = Graphics::Current();
        // The measure stays stale without a device, so a later call tries again.
        if (!graphics) return {};
        measured_ = text_.empty() ? Vec2{} : graphics->MeasureText(style_, text_);
        measureStale_ = false;
    }
    return measured_;
}

std::array<Vec2, 4> WorldText::LocalCorners(Vec2 pixels) const {
    // At size 40 and character size 0.5, 80 pixels span 1 world unit. SetFontSize keeps the
    // divisor at 1 or more.
    const Vec2 size = pixels * (characterSize_ / static_cast<float>(style_.size));
    const Vec2 anchor = AnchorFraction(anchor_);
    const float left = -anchor.x * size.x, bottom = -anchor.y * size.y;
    return {Vec2{left, bottom}, Vec2{left + size.x, bottom}, Vec2{left + size.x, bottom + size.y},
            Vec2{left, bottom + size.y}};
}

Bounds WorldText::WorldBounds() const {
    const Affine2 toWorld = Affine2::Of(GetObject());
    std::array<Vec2, 4> corners = LocalCorners(PixelSize());
    for (Vec2& corner : corners) corner = toWorld.Apply(corner);
    return Bounds::Around(corners);
}

void WorldText::Draw(Graphics& graphics, const Affine2& worldToTarget) {
    if (text_.empty()) return;
    // A kept texture whose handle is gone is fetched again.
    if (!texture_ || !texture_->Handle()) texture_ = graphics.TextTexture(style_, text_);
    if (!texture_) return;
    const Vec2 pixels{static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
    const Affine2 toTarget = worldToTarget.After(Affine2::Of(GetObject()));
    std::array<Vec2, 4> corners = LocalCorners(pixels);
    for (Vec2& corner : corners) corner = toTarget.Apply(corner);
    graphics.DrawTexture(*texture_, RectF{0, 0, pixels.x, pixels.y}, corners, GetColor());
}

}  // namespace rt
