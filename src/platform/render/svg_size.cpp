/*
 * Finds the svg start tag, then reads its width and height attributes as whole pixels. Each step
 * gives none when it meets something it can't read exactly, and a size comes back only if both
 * sides pass.
 */
#include "platform/render/svg_size.hpp"

#include <charconv>
#include <cmath>

namespace rt {

namespace {

constexpr int kLargestSide = 1 << 14;  // beyond anything a device takes as one texture

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':';
}

std::size_t PastSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

// The value of attribute `name` inside the tag's text, quoted with ' or ".
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The match must begin a name: in stroke-width="2" the "width" follows a '-', so the
        // search moves on. The '=' test likewise passes over longer names that merely start with
        // this one.
        const bool startsName = at > 0 && !IsNameCharacter(tag[at - 1]);
        std::size_t next = PastSpaces(tag, at + name.size());
        if (!startsName || next >= tag.size() || tag[next] != '=') continue;
        ++next;
        next = PastSpaces(tag, next);
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) return std::nullopt;
        const std::size_t close = tag.find(tag[next], next + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(next + 1, close - next - 1);
    }
    return std::nullopt;
}

// A length in pixels, bare or with "px", in plain decimals; a fraction takes
// the whole pixel it reaches into, as the rasteriser sizes its image.
std::optional<int> PixelsOf(std::string_view value) {
    if (value.ends_with("px")) value.remove_suffix(2);
    // Units such as "10em" or "50%" fail here, and so do signs and exponents, which from_chars
    // could accept.
    const bool plainDecimal = !value.empty() && value.find_first_not_of("0123456789.") == std::string_view::npos;
    if (!plainDecimal) return std::nullopt;
    float pixels = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    // "1.2.3" passes the character test but parsing stops after "1.2", short of the end, so it is
    // refused.
    if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    // Checking the upper limit before the cast keeps the conversion to int in range. "12.5px" ends
    // as 13; "0" gives none.
    if (!(pixels > 0) || pixels > static_cast<float>(kLargestSide)) return std::nullopt;
    return static_cast<int>(std::ceil(pixels));
}

}  // namespace

std::optional<PixelSize> SvgNaturalSize(std::string_view document) {
    std::size_t start = document.find("<svg");
    while (start != std::string_view::npos && start + 4 < document.size() && IsNameCharacter(document[start + 4])) {
        start = document.find("<svg", start + 1);
    }
    if (start == std::string_view::npos) return std::nullopt;
    // The sprite cache passes only the head of a file, so a tag not closed within it gives none
    // and the image is decoded instead.
    const std::size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // The cut keeps the space before the first attribute, which Attribute needs in order to see
    // that a name starts there.
    const std::string_view tag = document.substr(start + 4, end - start - 4);
    const auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (!width || !height) return std::nullopt;
    const auto w = PixelsOf(*width), h = PixelsOf(*height);
    if (!w || !h) return std::nullopt;
    return PixelSize{*w, *h};
}

}  // namespace rt
