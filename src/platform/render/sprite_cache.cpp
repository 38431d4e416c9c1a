#include "platform/render/sprite_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "platform/render/svg_size.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/log.hpp"

namespace rt {

namespace {

constexpr int kStandInSize = 100;  // one world unit at the default pixels per unit
constexpr std::size_t kHeadBytes = 2048;  // where an SVG's root element is found

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

OwnedSurface FilledSurface(int size, Uint8 r, Uint8 g, Uint8 b) {
    OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA8888));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return surface;
}

struct LoadedImage {
    OwnedSurface surface;
    bool standIn = false;
};

OwnedSurface StandInSurface() { return FilledSurface(kStandInSize, 255, 0, 255); }

// The image, or a loud magenta square that shows where art is missing.
LoadedImage LoadImageOrStandIn(std::string_view assetPath) {
    const std::optional<std::filesystem::path> file = Assets::PathOf(assetPath);
    if (!file) {
        Log::Error(fmt::format("Sprite '{}' is not a name inside the assets; drawing a stand-in", assetPath));
        return {StandInSurface(), true};
    }
    if (OwnedSurface image{IMG_Load(file->string().c_str())}) return {std::move(image)};
    Log::Error(fmt::format("Sprite {} could not be loaded ({}); drawing a stand-in", file->string(), IMG_GetError()));
    return {StandInSurface(), true};
}

// The size of an SVG whose root element says it, read without rasterising it.
std::optional<PixelSize> DeclaredSvgSize(std::string_view assetPath) {
    // The test is case-sensitive: a file ending in ".SVG" gets no declared size here and is
    // decoded in full instead.
    if (!assetPath.ends_with(".svg")) return std::nullopt;
    const std::optional<std::filesystem::path> file = Assets::PathOf(assetPath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kHeadBytes ends the read early, but gcount still tells how much arrived,
    // and the zero padding is cut off. A file that did not open gives an empty head, hence no
    // size.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return SvgNaturalSize(head);
}

// The SVG at `scale` times its natural size; the stand-in when it no longer reads.
OwnedSurface RasteriseSvg(const std::filesystem::path& file, PixelSize natural, float scale) {
    // Taking off 1e-3 before rounding up absorbs float error: a product of 50.0001 gives 50
    // pixels, not 51, while 50.4 still gives 51. The lower limit of 1 keeps a tiny scale from
    // asking for an empty image.
    const int width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(natural.width) * scale - 1e-3f)));
    const int height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(natural.height) * scale - 1e-3f)));
    if (SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb")) {
        OwnedSurface image{IMG_LoadSizedSVG_RW(source, width, height)};
        // The SVG loader leaves the stream open, so it is closed here whether or not an image came
        // back.
        SDL_RWclose(source);
        if (image) return image;
    }
    Log::Error(fmt::format("Sprite {} could not be rasterised ({}); drawing a stand-in", file.string(), IMG_GetError()));
    return StandInSurface();
}

std::shared_ptr<Sprite> SpriteOfSize(PixelSize size, std::string name, bool standIn) {
    auto sprite = std::make_shared<Sprite>();
    sprite->source = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    sprite->name = std::move(name);
    sprite->standIn = standIn;
    return sprite;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::weak_ptr<void> deviceAlive)
    : renderer_(renderer), deviceAlive_(std::move(deviceAlive)) {}

SpriteRef SpriteCache::Load(std::string_view assetPath) {
    // A new path gets an empty entry, whose weak pointers both lock to null, so a first load needs
    // no case of its own.
    Loaded& cached = loaded_[(Assets::Root() / assetPath).string()];
    if (SpriteRef held = cached.sprite.lock()) return held;
    std::shared_ptr<Sprite> sprite;
    if (std::shared_ptr<Texture> texture = cached.texture.lock()) {
        sprite = SpriteOfSize({texture->Width(), texture->Height()}, std::string(assetPath), false);
        sprite->texture = std::move(texture);
    } else {
        sprite = Made(assetPath);
    }
    if (sprite->standIn) standIns_.push_back(sprite);
    // If the upload failed, the texture is null and the entry lasts only as long as its sprite;
    // after that the next Load tries the file again.
    cached = {sprite, sprite->texture};
    return sprite;
}

std::shared_ptr<Sprite> SpriteCache::Made(std::string_view assetPath) {
    if (const std::optional<PixelSize> size = DeclaredSvgSize(assetPath)) {
        // Only the head of the file has been read by now, so damage further in shows up at
        // rasterising, not here.
        return RasterisedWhenDrawn(Assets::Root() / assetPath, *size, std::string(assetPath));
    }
    const LoadedImage image = LoadImageOrStandIn(assetPath);
    return Upload(image.surface.get(), std::string(assetPath), image.standIn);
}

// Most of the art is never drawn in a run, and what is drawn is mostly drawn
// smaller than its natural size: each image is made at the size it is drawn.
std::shared_ptr<Sprite> SpriteCache::RasterisedWhenDrawn(const std::filesystem::path& file, PixelSize size, std::string name) {
    auto sprite = SpriteOfSize(size, std::move(name), false);
    // The callback captures the renderer pointer and not this, so it does not depend on the
    // cache's lifetime; the renderer must still exist when it runs.
    SDL_Renderer* renderer = renderer_;
    sprite->texture = std::make_shared<Texture>(
        size.width, size.height,
        [renderer, file, size](float scale) {
            const OwnedSurface image = RasteriseSvg(file, size, scale);
            return SDL_CreateTextureFromSurface(renderer, image.get());
        },
        deviceAlive_);
    return sprite;
}

SpriteRef SpriteCache::White() {
    // The temporary surface lives until the end of the whole statement, long enough for Upload to
    // read it.
    if (!white_) white_ = Upload(FilledSurface(1, 255, 255, 255).get(), "white", false);
    return white_;
}

// The surface stays the caller's to free. When SDL refuses the texture, the sprite still has its
// size and name, and SpriteRenderer::Draw skips it.
std::shared_ptr<Sprite> SpriteCache::Upload(SDL_Surface* surface, std::string name, bool standIn) {
    auto sprite = SpriteOfSize({surface->w, surface->h}, std::move(name), standIn);
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
        sprite->texture = std::make_shared<Texture>(texture, deviceAlive_);
    } else {
        Log::Error(fmt::format("Sprite {} could not be uploaded: {}", sprite->name, SDL_GetError()));
    }
    return sprite;
}

SpriteRef SpriteCache::LoadWithoutDevice(std::string_view assetPath) {
    static std::map<std::string, SpriteRef, std::less<>> sized;
    const std::string file = (Assets::Root() / assetPath).string();
    if (auto found = sized.find(file); found != sized.end()) return found->second;
    if (const std::optional<PixelSize> size = DeclaredSvgSize(assetPath)) {
        return sized[file] = SpriteOfSize(*size, std::string(assetPath), false);
    }
    // Without a declared size the whole image must be decoded just to learn its dimensions; the
    // pixels are freed on return.
    const LoadedImage image = LoadImageOrStandIn(assetPath);
    return sized[file] = SpriteOfSize({image.surface->w, image.surface->h}, std::string(assetPath), image.standIn);
}

SpriteRef SpriteCache::WhiteWithoutDevice() {
    static const SpriteRef white = [] {
        auto sprite = std::make_shared<Sprite>();
        sprite->source = {0, 0, 1, 1};
        sprite->name = "white";
        return sprite;
    }();
    return white;
}

}  // namespace rt
