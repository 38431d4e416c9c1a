#pragma once
// A UI scene drawn onto a headless output a tenth of the reference screen
// (108 × 192, so ten canvas units make a pixel), over black, with a fresh
// assets folder for test sprites. Colours and PixelNear are the graphics
// tests' own.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "support/headless_graphics_fixture.hpp"
#include "platform/system/assets.hpp"
#include "platform/render/graphics.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui_scene.hpp"

namespace rt::testing {

class UiDrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 108, kHeight = 192;

    UiDrawingTest() { Assets::SetRoot(assets_.Path()); }
    ~UiDrawingTest() override { Assets::SetRoot(std::nullopt); }

    void Draw() {
        graphics->Clear(Color::Black());
        scene.Frame();
    }
    /// 0xRRGGBBAA at an output pixel (top-left origin).
    std::uint32_t PixelAt(int x, int y) const {
        return graphics->ReadPixels({static_cast<float>(x), static_cast<float>(y), 1, 1}).at(0);
    }
    /// The red channel (0..255) at a canvas point, given from the centre.
    int RedAt(Vec2 canvasPoint) const {
        const Vec2 screen = scene.Screen(canvasPoint);
        return static_cast<int>(PixelAt(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)) >> 24);
    }
    /// The share of the output's pixels whose red channel is over half.
    double LitShare() const {
        const auto pixels = graphics->ReadPixels();
        int lit = 0;
        for (const std::uint32_t p : pixels) lit += (p >> 24) > 127 ? 1 : 0;
        return static_cast<double>(lit) / static_cast<double>(pixels.size());
    }
    /// A plain-colour SVG sprite, `width` × `height` pixels; with `right`, its right half has that colour.
    SpriteRef SolidSprite(std::string_view fill, int width, int height, std::string_view right = {}) {
        const std::string file =
            fmt::format("sprite_{}_{}_{}x{}.svg", fill.substr(1), right.empty() ? "" : right.substr(1), width, height);
        std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                                      R"(<rect width="{0}" height="{1}" fill="{2}"/>)",
                                      width, height, fill);
        if (!right.empty()) {
            svg += fmt::format(R"(<rect x="{0}" width="{0}" height="{1}" fill="{2}"/>)", width / 2, height, right);
        }
        std::ofstream(assets_.Path() / file, std::ios::binary) << svg << "</svg>";
        return graphics->LoadSprite(file);
    }

    ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    TempFolder assets_{"ui"};
    std::unique_ptr<Graphics> graphics = [] {
        auto device = Graphics::CreateHeadless(kWidth, kHeight);
        Graphics::SetCurrent(device.get());
        return device;
    }();
    UiScene scene;  // after the device: the canvas fits its output
};

}  // namespace rt::testing
