#pragma once
// The game's font, opened once per size and weight. The face covers Latin and
// Chinese: fonts/wqy-microhei.ttc under the assets when packed with the game,
// else the system's copy (Debian's fonts-wqy-microhei).

#include <filesystem>
#include <map>
#include <utility>

struct _TTF_Font;

namespace rt {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Sizes come from layouts, markup and downloaded texts; beyond this the
    /// glyphs alone would take gigabytes. A screen's height is 1920.
    static constexpr int kLargestSize = 1920;

    /// The font at a size in pixels per em (held to 1 ... kLargestSize), or
    /// null (logged once) when the font file can't be opened.
    _TTF_Font* Font(int size, bool bold);

private:
    std::filesystem::path file_;
    std::map<std::pair<int, bool>, _TTF_Font*> open_;
    bool reportedFailure_ = false;
};

}  // namespace rt
