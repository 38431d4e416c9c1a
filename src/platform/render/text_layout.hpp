#pragma once
// Setting a text: size markup into runs, runs into lines (broken at '\n' and,
// with a wrap width, between words and between Chinese characters), lines
// aligned; then rasterising the set text as white glyphs on transparent.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/render/pixel_image.hpp"

struct _TTF_Font;

namespace rt {

class FontLibrary;

struct TextPiece {
    _TTF_Font* font = nullptr;
    std::string text;
    float x = 0;      // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float left = 0;      // from the text's left edge, after alignment
    float top = 0;
    float width = 0;
    float height = 0;
    float baseline = 0;  // from the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size;  // pixels; zero for a text with nothing to show
};

TextLayout LayOutText(FontLibrary& fonts, const TextStyle& style, std::string_view text);

/// The laid-out text in white, its coverage in the alpha channel; the image
/// has the layout's size rounded up to whole pixels.
PixelImage RasteriseText(const TextLayout& layout);

}  // namespace rt
