#pragma once
// A text standing in the world (a turn's number, a driver's name): UTF-8
// with size markup, drawn through its object's transform like a sprite.
//
// fontSize is the text's base size in pixels per em: the resolution it is
// rasterised at and what markup sizes are relative to ("<size=80>" is twice
// the base at 40). characterSize is how tall one em of the base size stands
// in the world, so the world size never depends on the camera and a text is
// rasterised once (the device caches it) however it is zoomed or moved.

#include <array>
#include <memory>
#include <string>

#include "platform/render/graphics.hpp"
#include "platform/render/renderer.hpp"

namespace rt {

/// Which point of the text's box sits at the object's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class WorldText : public Renderer {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return style_.size; }
    void SetFontSize(int pixelsPerEm);
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float worldUnitsPerEm) { characterSize_ = worldUnitsPerEm; }
    bool Bold() const { return style_.bold; }
    void SetBold(bool bold);
    /// Of each line within the text's box.
    TextStyle::Align Alignment() const { return style_.align; }
    void SetAlignment(TextStyle::Align align);
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }

    /// The text's box in world units (measured with the current device; a
    /// point at the object's position without one or without text).
    Bounds WorldBounds() const override;
    void Draw(Graphics& graphics, const Affine2& worldToTarget) override;

private:
    void Changed();
    /// The text's size in rasterised pixels, measured once per change.
    Vec2 PixelSize() const;
    /// Corners of a box of that many pixels, in the object's local space:
    /// bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> LocalCorners(Vec2 pixels) const;

    std::string text_;
    TextStyle style_{.size = 40, .align = TextStyle::Align::Center};
    float characterSize_ = 0.5f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;

    // What the device gave for the current text, until it changes.
    std::shared_ptr<Texture> texture_;
    mutable Vec2 measured_;
    mutable bool measureStale_ = true;
};

}  // namespace rt
