#include "platform/render/sprite_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include "platform/system/assets.hpp"
#include "platform/system/log.hpp"

namespace rt {

namespace {

constexpr int kStandInSize = 100;  // one world unit at the default pixels per unit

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

// The image, or a loud magenta square that shows where art is missing.
LoadedImage LoadImageOrStandIn(std::string_view assetPath) {
    const std::optional<std::filesystem::path> file = Assets::PathOf(assetPath);
    if (!file) {
        Log::Error(fmt::format("Sprite '{}' is not a name inside the assets; drawing a stand-in", assetPath));
        return {FilledSurface(kStandInSize, 255, 0, 255), true};
    }
    if (OwnedSurface image{IMG_Load(file->string().c_str())}) return {std::move(image)};
    Log::Error(fmt::format("Sprite {} could not be loaded ({}); drawing a stand-in", file->string(), IMG_GetError()));
    return {FilledSurface(kStandInSize, 255, 0, 255), true};
}

std::shared_ptr<Sprite> SpriteOfSize(const SDL_Surface& surface, std::string name, bool standIn) {
    auto sprite = std::make_shared<Sprite>();
    sprite->source = {0, 0, static_cast<float>(surface.w), static_cast<float>(surface.h)};
    sprite->name = std::move(name);
    sprite->standIn = standIn;
    return sprite;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::weak_ptr<void> deviceAlive)
    : renderer_(renderer), deviceAlive_(std::move(deviceAlive)) {}

SpriteRef SpriteCache::Load(std::string_view assetPath) {
    const std::string file = (Assets::Root() / assetPath).string();
    if (auto found = loaded_.find(file); found != loaded_.end()) return found->second;
    const LoadedImage image = LoadImageOrStandIn(assetPath);
    return loaded_[file] = Upload(image.surface.get(), std::string(assetPath), image.standIn);
}

SpriteRef SpriteCache::White() {
    if (!white_) white_ = Upload(FilledSurface(1, 255, 255, 255).get(), "white", false);
    return white_;
}

SpriteRef SpriteCache::Upload(SDL_Surface* surface, std::string name, bool standIn) {
    auto sprite = SpriteOfSize(*surface, std::move(name), standIn);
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
    const LoadedImage image = LoadImageOrStandIn(assetPath);
    return sized[file] = SpriteOfSize(*image.surface, std::string(assetPath), image.standIn);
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
