#pragma once
// The sprites a graphics device has loaded, one per image file, and the
// stand-ins for images that could not be read. Internal to Graphics.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
    SpriteRef RasterisedWhenDrawn(const std::filesystem::path& file, PixelSize size, std::string name);
    SpriteRef Upload(SDL_Surface* surface, std::string name, bool standIn);

    SDL_Renderer* renderer_;
    std::weak_ptr<void> deviceAlive_;
    std::map<std::string, SpriteRef, std::less<>> loaded_;  // by full path
    SpriteRef white_;
};

}  // namespace rt
