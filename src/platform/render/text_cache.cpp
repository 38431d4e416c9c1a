/*
 * Serves textures for texts from a list ordered by use, found through a hash index whose keys are
 * views into the list's entries. Get either moves a found entry to the front, or lays out,
 * rasterises and uploads a new one, adds its bytes to the running total and trims from the back.
 * Measure answers from a kept entry or a fresh layout and stores nothing. List, index and byte
 * total have to change together.
 */
#include "platform/render/text_cache.hpp"

#include <SDL.h>

#include <bit>
#include <functional>

#include "platform/render/text_layout.hpp"

namespace rt {

std::size_t TextCache::KeyHash::operator()(const KeyView& key) const {
    std::size_t h = std::hash<std::string_view>{}(key.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(key.style.size));
    mix(static_cast<std::size_t>(key.style.align));
    mix(std::bit_cast<std::uint32_t>(key.style.wrapWidth));
    mix(key.style.bold ? 1 : 0);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::weak_ptr<void> deviceAlive, std::size_t capBytes)
    : renderer_(renderer), deviceAlive_(std::move(deviceAlive)), capBytes_(capBytes) {}

std::shared_ptr<Texture> TextCache::Get(const TextStyle& style, std::string_view text) {
    if (text.empty()) return nullptr;
    if (auto found = index_.find(KeyView{style, text}); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->texture;
    }
    entries_.push_front(Rasterise(style, text));
    const Entry& entry = entries_.front();
    // The key views the stored entry, not the arguments, whose text may be gone after the call.
    // List nodes stay put, so splicing keeps both the views and the iterators valid.
    index_.emplace(KeyView{entry.style, entry.text}, entries_.begin());
    bytes_ += entry.bytes;
    // The new entry is at the front and trimming leaves at least one, so the reference taken above
    // still holds for the return.
    ForgetBeyondCap();
    return entry.texture;
}

void TextCache::SetCapBytes(std::size_t capBytes) {
    capBytes_ = capBytes;
    ForgetBeyondCap();
}

Vec2 TextCache::Measure(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    if (auto found = index_.find(KeyView{style, text}); found != index_.end()) return found->second->size;
    return LayOutText(fonts_, style, text).size;
}

TextCache::Entry TextCache::Rasterise(const TextStyle& style, std::string_view text) {
    // Even a text with nothing to show costs its entry, so those are let go too.
    Entry entry{style, std::string(text), nullptr, {}, sizeof(Entry) + text.size()};
    const TextLayout layout = LayOutText(fonts_, style, text);
    entry.size = layout.size;
    if (layout.size.x <= 0 || layout.size.y <= 0) return entry;

    const PixelImage image = RasteriseText(layout);
    ++rasterised_;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return entry;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * static_cast<int>(sizeof(std::uint32_t)));
    entry.texture = std::make_shared<rt::Texture>(texture, deviceAlive_);
    // Four bytes a pixel on top of the entry's own cost: a 100 by 20 image adds 8000.
    entry.bytes += image.pixels.size() * sizeof(std::uint32_t);
    return entry;
}

// The newest entry always stays, however large.
void TextCache::ForgetBeyondCap() {
    while (bytes_ > capBytes_ && entries_.size() > 1) {
        const Entry& oldest = entries_.back();
        bytes_ -= oldest.bytes;
        // The index entry goes first, because its key views the text that pop_back destroys.
        index_.erase(KeyView{oldest.style, oldest.text});
        entries_.pop_back();
    }
}

}  // namespace rt
