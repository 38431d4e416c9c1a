#pragma once
// Rasterised texts of a graphics device, kept by (style, text) so an
// unchanged text is rasterised once; the least recently used are let go
// beyond a memory cap. Internal to Graphics.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/font_library.hpp"
#include "platform/render/graphics.hpp"

struct SDL_Renderer;

namespace rt {

class TextCache {
public:
    static constexpr std::size_t kDefaultCapBytes = 32u << 20;

    TextCache(SDL_Renderer* renderer, std::weak_ptr<void> deviceAlive, std::size_t capBytes = kDefaultCapBytes);

    /// Null for a text with nothing to show.
    std::shared_ptr<rt::Texture> Get(const TextStyle& style, std::string_view text);
    Vec2 Measure(const TextStyle& style, std::string_view text);
    int RasterisedCount() const { return rasterised_; }
    void SetCapBytes(std::size_t capBytes);

private:
    struct Entry {
        TextStyle style;
        std::string text;
        std::shared_ptr<rt::Texture> texture;
        Vec2 size;
        std::size_t bytes = 0;
    };
    using Entries = std::list<Entry>;  // most recently used first

    struct KeyView {
        const TextStyle& style;
        std::string_view text;
        bool operator==(const KeyView& o) const { return style == o.style && text == o.text; }
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& key) const;
    };

    Entry Rasterise(const TextStyle& style, std::string_view text);
    void ForgetBeyondCap();

    SDL_Renderer* renderer_;
    std::weak_ptr<void> deviceAlive_;
    std::size_t capBytes_;
    FontLibrary fonts_;
    Entries entries_;
    std::unordered_map<KeyView, Entries::iterator, KeyHash> index_;  // views into the entries
    std::size_t bytes_ = 0;
    int rasterised_ = 0;
};

}  // namespace rt
