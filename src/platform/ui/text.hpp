#pragma once
// A label on the UI: UTF-8 with size markup ("<size=60>big</size> small"),
// a font size and markup sizes in canvas units per em, placed in its rect
// by one of nine anchors, wrapped at the rect's width or running past it,
// and cut at the rect's top and bottom or not.
//
// The text is rasterised by the device at the canvas's scale, so it stays
// sharp on any screen; an unchanged text is never rasterised again, and
// colour, alpha and scale animations cost no rasterising at all. Without a
// device it draws nothing but still has its rect (for touches and layout).

#include <memory>
#include <string>

#include "platform/ui/graphic.hpp"
#include "platform/render/graphics.hpp"

namespace rt {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow overflow);

    /// How the label sets its text at a scale (output pixels per canvas unit):
    /// the size, the alignment of lines, and the wrap at its rect's width.
    TextStyle StyleAt(float pixelsPerUnit) const;

protected:
    void PrepareForDrawing(Graphics& graphics, float pixelsPerUnit) override;
    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override { return texture_.get(); }

private:
    RectF PlacedRect(Vec2 size) const;

    std::string text_;
    int fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;

    // What the texture shows, and for which device and scale.
    const Graphics* device_ = nullptr;
    TextStyle rasterisedStyle_;
    std::string rasterisedText_;
    float pixelsPerUnit_ = 1;
    std::shared_ptr<Texture> texture_;
};

}  // namespace rt
