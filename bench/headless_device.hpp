#pragma once
// The offscreen device the drawn-frame benchmarks draw on, made current; null,
// and the benchmark skipped, where none can be opened.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/render/graphics.hpp"

inline std::unique_ptr<rt::Graphics> OpenHeadlessDevice(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<rt::Graphics> graphics = rt::Graphics::CreateHeadless(width, height);
    rt::Graphics::SetCurrent(graphics.get());
    if (!graphics) state.SkipWithError("no headless device");
    return graphics;
}
