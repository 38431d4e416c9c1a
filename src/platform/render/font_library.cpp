/*
 * Picks the font file once at construction, then opens it on demand and keeps each size and weight
 * until destruction. The library owns the fonts, so pointers it hands out die with it; they are
 * closed before SDL_ttf shuts down.
 */
#include "platform/render/font_library.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include <fmt/format.h>

#include "platform/system/assets.hpp"
#include "platform/system/log.hpp"

namespace rt {

namespace {

constexpr const char* kFontName = "wqy-microhei.ttc";
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/wqy";

std::filesystem::path FindFontFile() {
    std::filesystem::path packed = Assets::Root() / "fonts" / kFontName;
    std::error_code absentIsFine;
    if (std::filesystem::exists(packed, absentIsFine)) return packed;
    return std::filesystem::path(kSystemFontFolder) / kFontName;
}

}  // namespace

FontLibrary::FontLibrary() : file_(FindFontFile()) {
    if (TTF_Init() != 0) Log::Error(fmt::format("SDL_ttf did not start: {}", TTF_GetError()));
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* FontLibrary::Font(int size, bool bold) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    size = std::clamp(size, 1, kLargestSize);
    const auto key = std::make_pair(size, bold);
    if (auto found = open_.find(key); found != open_.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.string().c_str(), size, 0);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error(fmt::format("Font {} could not be opened: {}", file_.string(), TTF_GetError()));
    }
    // A failed open is kept as null too, so that size and weight isn't tried again.
    return open_[key] = font;
}

}  // namespace rt
