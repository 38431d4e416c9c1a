/*
 * Turns marked-up text into positioned lines and then into pixels. LayOutText takes runs of one
 * size from the markup parser, cuts them into words and feeds them to a LineSetter, which gathers
 * words of the same font into pieces and closes a line at a newline or before an overflow. Finish
 * knows the widest line, so alignment and line tops are settled there. RasteriseText later draws
 * the finished pieces with the fonts they point to, so those fonts must still be open by then.
 */
#include "platform/render/text_layout.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/font_library.hpp"
#include "platform/render/text_markup.hpp"

namespace rt {

namespace {

// Counts the bytes of a character from its first byte. A stray continuation byte counts as 1, so a
// scan over malformed text still moves forward.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Chinese, Japanese and full-width characters (from U+2E80 on): a line may
// break on either side of one. UTF-8 sorts bytewise as code points do.
bool StandsAlone(std::string_view text, std::size_t at) {
    // The first test is a cheap way out for Latin text. Four-byte characters, emoji among them,
    // compare higher than the bound and so count as well.
    return static_cast<unsigned char>(text[at]) >= 0xe2 && text.substr(at, 3) >= "\xe2\xba\x80";
}

// The end of the word starting at `at`: a lone '\n', or the characters up to
// the next place a line may break, with the spaces after them.
std::size_t WordEnd(std::string_view text, std::size_t at) {
    if (text[at] == '\n') return at + 1;
    std::size_t end = at;
    if (StandsAlone(text, at)) {
        end += Utf8Length(static_cast<unsigned char>(text[at]));
    } else {
        // From 0 in "ab  cd" this stops at 2 and the spaces carry the end to 4. A space at the
        // start skips this loop, so leading spaces become a word of their own.
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && !StandsAlone(text, end)) {
            end += Utf8Length(static_cast<unsigned char>(text[end]));
        }
    }
    while (end < text.size() && text[end] == ' ') ++end;
    // A character cut short at the end of the text can carry `end` past it, as its first byte
    // promises more bytes than there are.
    return std::min(end, text.size());
}

float WidthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return static_cast<float>(width);
}

std::string WithoutTrailingSpaces(std::string text) {
    // For a text of nothing but spaces the search gives npos, and adding 1 wraps it to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Fills lines word by word, breaking before a word that would overflow the wrap width.
class LineSetter {
public:
    LineSetter(TTF_Font* baseFont, const TextStyle& style) : baseFont_(baseFont), style_(style) {}

    void Add(TTF_Font* font, std::string_view word) {
        if (word == "\n") {
            EndLine();
            return;
        }
        const bool extendsLast = !line_.pieces.empty() && line_.pieces.back().font == font;
        // The first word of a line is not tested, so one wider than the wrap width gets a line to
        // itself instead of leaving an empty line before it.
        if (style_.wrapWidth > 0 && !line_.pieces.empty()) {
            const float start = extendsLast ? line_.pieces.back().x : LineEnd();
            // The joined text is measured whole, since kerning can make it differ from the sum of
            // its words. Trailing spaces don't count: at a wrap width of 100, "one two " stays if
            // "one two" measures 98, even where its space would reach 104.
            const std::string candidate = extendsLast ? line_.pieces.back().text + std::string(word) : std::string(word);
            if (start + WidthOf(font, WithoutTrailingSpaces(candidate)) > style_.wrapWidth) EndLine();
        }
        // Checked anew because EndLine may just have emptied the line, in which case the piece
        // starts at x 0.
        if (line_.pieces.empty() || line_.pieces.back().font != font) {
            line_.pieces.push_back({font, "", LineEnd(), 0});
        }
        TextPiece& piece = line_.pieces.back();
        piece.text += word;
        // Trailing spaces are included here, so a following piece in another font starts after
        // them.
        piece.width = WidthOf(font, piece.text);
    }

    TextLayout Finish() {
        // Closes the open line even when it is empty, so "a\n" gives two lines, the second as high
        // as the base font's line.
        EndLine();
        TextLayout layout;
        const bool anyText = std::any_of(lines_.begin(), lines_.end(), [](const TextLine& l) { return l.width > 0; });
        if (!anyText) return layout;
        for (const TextLine& line : lines_) layout.size.x = std::max(layout.size.x, line.width);
        const float alignment = style_.align == TextStyle::Align::Left     ? 0.0f
                                : style_.align == TextStyle::Align::Center ? 0.5f
                                                                           : 1.0f;
        for (TextLine& line : lines_) {
            line.top = layout.size.y;
            line.left = std::round((layout.size.x - line.width) * alignment);
            layout.size.y += line.height;
        }
        layout.lines = std::move(lines_);
        return layout;
    }

private:
    float LineEnd() const {
        return line_.pieces.empty() ? 0.0f : line_.pieces.back().x + line_.pieces.back().width;
    }

    void EndLine() {
        if (!line_.pieces.empty()) {
            TextPiece& last = line_.pieces.back();
            last.text = WithoutTrailingSpaces(std::move(last.text));
            last.width = WidthOf(last.font, last.text);
            if (last.text.empty()) line_.pieces.pop_back();
        }
        line_.width = LineEnd();
        int height = 0, baseline = 0;
        // Height and baseline are each the largest among the pieces, so sizes mixed on one line
        // share a baseline.
        for (const TextPiece& piece : line_.pieces) {
            height = std::max(height, TTF_FontLineSkip(piece.font));
            baseline = std::max(baseline, TTF_FontAscent(piece.font));
        }
        if (line_.pieces.empty()) {
            height = TTF_FontLineSkip(baseFont_);
            baseline = TTF_FontAscent(baseFont_);
        }
        line_.height = static_cast<float>(height);
        line_.baseline = static_cast<float>(baseline);
        lines_.push_back(std::move(line_));
        // A moved-from line has no dependable contents, so the next one starts from a fresh value.
        line_ = {};
    }

    TTF_Font* baseFont_;
    const TextStyle& style_;
    TextLine line_;
    std::vector<TextLine> lines_;
};

// Lays the glyphs' coverage over the image, keeping the stronger where two meet.
void Stamp(PixelImage& image, SDL_Surface* glyphs, int left, int top) {
    // In this format the coverage is the top byte of a 32-bit pixel, which the shift and the
    // division of the pitch by 4 below rely on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    // Starts at the first row inside the image: with a top of -3, rows 0 to 2 are skipped. Columns
    // are clipped the same way.
    for (int y = std::max(0, -top); y < argb->h && top + y < image.height; ++y) {
        const auto* row = static_cast<const Uint32*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
        for (int x = std::max(0, -left); x < argb->w && left + x < image.width; ++x) {
            std::uint32_t& pixel =
                image.pixels[static_cast<std::size_t>((top + y) * image.width + left + x)];
            // The upper three bytes are always white, so the larger number is the one with more
            // coverage: 0xffffff80 wins over 0xffffff40.
            pixel = std::max(pixel, 0xffffff00u | (row[x] >> 24));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

TextLayout LayOutText(FontLibrary& fonts, const TextStyle& style, std::string_view text) {
    TTF_Font* baseFont = fonts.Font(style.size, style.bold);
    if (!baseFont) return {};
    LineSetter setter(baseFont, style);
    for (const TextRun& run : ParseSizeMarkup(text, style.size)) {
        TTF_Font* font = fonts.Font(run.size, style.bold);
        if (!font) continue;
        for (std::size_t at = 0; at < run.text.size();) {
            const std::size_t end = WordEnd(run.text, at);
            // Words are found within one run, so a size tag in the middle of a word is also a
            // place where the line may break.
            setter.Add(font, run.text.substr(at, end - at));
            at = end;
        }
    }
    return setter.Finish();
}

PixelImage RasteriseText(const TextLayout& layout) {
    PixelImage image{static_cast<int>(std::ceil(layout.size.x)), static_cast<int>(std::ceil(layout.size.y)), {}};
    // White even where clear, so filtering at glyph edges doesn't darken them.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0xffffff00u);
    for (const TextLine& line : layout.lines) {
        for (const TextPiece& piece : line.pieces) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), {255, 255, 255, 255});
            if (!glyphs) continue;
            // A glyph surface has its baseline one ascent below its top. With a line baseline of
            // 48, a font of ascent 16 is drawn 32 below the line's top, level with the larger
            // text.
            const float baselineY = line.top + line.baseline - static_cast<float>(TTF_FontAscent(piece.font));
            Stamp(image, glyphs, static_cast<int>(std::lround(line.left + piece.x)), static_cast<int>(std::lround(baselineY)));
            SDL_FreeSurface(glyphs);
        }
    }
    return image;
}

}  // namespace rt
