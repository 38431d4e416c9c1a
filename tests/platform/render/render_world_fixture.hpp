#pragma once
// A world drawn onto the 64 × 64 headless output by one camera that shows one
// sprite pixel (at 100 pixels a unit) as one output pixel, centred on the
// world's origin, over black.

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "support/headless_graphics_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/object.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"

namespace rt::testing {

class RenderWorldTest : public HeadlessGraphicsTest {
protected:
    static constexpr float kPixelForPixel = kSize / 2 / 100.0f;  // half the output's height, in units

    RenderWorldTest() { camera_.GetObject().SetTag("MainCamera"); }

    Camera& AddCamera(std::string name, float depth = 0) {
        Object& object = world_.CreateObject(std::move(name));
        object.SetLocalPosition({0, 0, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(kPixelForPixel);
        camera.SetDepth(depth);
        camera.SetBackgroundColor(Color::Black());
        return camera;
    }

    /// A rectangle of one colour ("#ff0000"), loaded as a sprite.
    SpriteRef SolidSprite(std::string_view fill, int width = 20, int height = 20) {
        const std::string file = fmt::format("solid_{}_{}x{}.svg", fill.substr(1), width, height);
        WriteAsset(file, fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                                     R"(<rect width="{0}" height="{1}" fill="{2}"/></svg>)",
                                     width, height, fill));
        return LoadSprite(file);
    }

    SpriteRenderer& AddSprite(SpriteRef sprite, Vec3 position = {}, Object* parent = nullptr) {
        Object& object = world_.CreateObject(sprite->name, parent);
        object.SetLocalPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    void DrawFrame() { world_.RunFrames(1); }

    /// The output pixel the main camera shows a world point at.
    std::uint32_t PixelAtWorld(Vec2 world) {
        const Vec3 screen = camera_.WorldToScreenPoint(world);
        return PixelAt(screen.x, static_cast<float>(kSize) - screen.y);
    }

    World world_;
    Camera& camera_ = AddCamera("Main Camera");
};

}  // namespace rt::testing
