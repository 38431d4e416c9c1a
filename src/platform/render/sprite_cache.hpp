#pragma once
// The sprites a graphics device has loaded, one per image file, and the
// stand-ins for images that could not be read. Internal to Graphics.
//
// An image lasts as long as something holds its sprite or its texture: once
// the objects that show it are gone (their screen or scene unloaded), its
// texture goes, and a later load makes it afresh, rasterised when next drawn.
// Stand-ins stay, so a file that can't be read is reported once.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/render/svg_size.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace rt {

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::weak_ptr<void> deviceAlive);

    /// The image at assetPath under Assets::Root(); a magenta stand-in (logged
    /// once) when it is missing or broken.
    SpriteRef Load(std::string_view assetPath);
    SpriteRef White();

    /// Sprites with the size of the image but no texture, for a world that
    /// runs without drawing.
    static SpriteRef LoadWithoutDevice(std::string_view assetPath);
    static SpriteRef WhiteWithoutDevice();

private:
    std::shared_ptr<Sprite> RasterisedWhenDrawn(const std::filesystem::path& file, PixelSize size, std::string name);
    std::shared_ptr<Sprite> Upload(SDL_Surface* surface, std::string name, bool standIn);
    std::shared_ptr<Sprite> Made(std::string_view assetPath);

    struct Loaded {
        std::weak_ptr<const Sprite> sprite;
        std::weak_ptr<Texture> texture;  // outlives the sprite in copies of it and in raw images
    };

    SDL_Renderer* renderer_;
    std::weak_ptr<void> deviceAlive_;
    std::map<std::string, Loaded, std::less<>> loaded_;  // by full path
    std::vector<SpriteRef> standIns_;
    SpriteRef white_;
};

}  // namespace rt
