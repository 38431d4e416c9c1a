#pragma once
// A small headless graphics device for one test, current while the test runs,
// with a fresh assets folder the test can write images into.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/system/assets.hpp"
#include "platform/render/graphics.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace rt::testing {

// 0xRRGGBBAA, as ReadPixels gives them.
inline constexpr std::uint32_t kBlack = 0x000000ff;
inline constexpr std::uint32_t kWhite = 0xffffffff;
inline constexpr std::uint32_t kRed = 0xff0000ff;
inline constexpr std::uint32_t kGreen = 0x00ff00ff;
inline constexpr std::uint32_t kBlue = 0x0000ffff;
inline constexpr std::uint32_t kYellow = 0xffff00ff;
inline constexpr std::uint32_t kMagenta = 0xff00ffff;

/// Each channel within `tolerance` of the expected one (filtering and blending round).
inline ::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 6) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

class HeadlessGraphicsTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    HeadlessGraphicsTest() {
        Assets::SetRoot(assets_.Path());
        graphics_ = Graphics::CreateHeadless(kSize, kSize);
        Graphics::SetCurrent(graphics_.get());
    }
    ~HeadlessGraphicsTest() override {
        graphics_.reset();
        Assets::SetRoot(std::nullopt);
    }

    Graphics& G() { return *graphics_; }
    std::uint32_t PixelAt(float x, float y) { return graphics_->ReadPixels({x, y, 1, 1}).at(0); }
    void WriteAsset(std::string_view name, std::string_view contents) {
        std::ofstream(assets_.Path() / name, std::ios::binary) << contents;
    }
    const std::filesystem::path& AssetsFolder() const { return assets_.Path(); }
    /// The image written as asset `name` and loaded as a sprite.
    SpriteRef SpriteOf(std::string_view name, std::string_view svg) {
        WriteAsset(name, svg);
        return LoadSprite(name);
    }

    ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    CapturedErrors errors_;
    TempFolder assets_{"graphics"};
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace rt::testing
