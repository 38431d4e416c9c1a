#pragma once
// A small headless graphics device, current for one test's lifetime, so that
// world texts measure themselves with the game's real fonts; the device that
// was current before comes back afterwards. While it is current, cameras and
// canvases take its size for the screen's: a screen's shape at a fraction of
// its size frames the world and lays out the UI as that screen does, and
// costs next to nothing to draw.

#include <memory>

#include "platform/render/graphics.hpp"
#include "support/scoped_env.hpp"

namespace rt::testing {

class ScopedMeasuringDevice {
public:
    explicit ScopedMeasuringDevice(Vec2 size = {54, 96})
        : device_(Graphics::CreateHeadless(static_cast<int>(size.x), static_cast<int>(size.y))),
          previous_(Graphics::Current()) {
        Graphics::SetCurrent(device_.get());
    }
    ~ScopedMeasuringDevice() { Graphics::SetCurrent(previous_); }
    ScopedMeasuringDevice(const ScopedMeasuringDevice&) = delete;
    ScopedMeasuringDevice& operator=(const ScopedMeasuringDevice&) = delete;

private:
    ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<Graphics> device_;
    Graphics* previous_;
};

}  // namespace rt::testing
