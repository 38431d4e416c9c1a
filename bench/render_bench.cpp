// The cost of drawing a frame headless at the phone size (540 × 960, the
// software renderer), read against the 60 fps budget: "of_budget" is the
// share of 16.7 ms one frame takes. A busy frame has 200 sprites on four
// sorting layers, 10 trails, 4 particle emitters and 60 UI panels with text;
// the trail frame has 40 trails alone, in plain colour or tiling a tread; the
// gallery is the real screen. "texts_rasterised" counts the texts drawn
// into textures while timing: unchanged texts are never rasterised again,
// so the busy frame's stays 0 (the gallery's only changing text is its
// gate counter, once a lap).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/render/graphics.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"
#include "app/gallery_scene.hpp"
#include "support/silenced_log.hpp"
#include "headless_device.hpp"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 5;  // sprites uploaded, texts rasterised, emitters filled

// Goes round a circle, dragging a trail behind it.
struct Circler : rt::Behaviour {
    rt::Vec2 centre;
    float radius = 1;
    float phase = 0;
    void Update() override {
        const float angle = phase + 2.0f * static_cast<float>(GetWorld().Time().TimeSinceStart());
        GetObject().SetPosition({centre + rt::Vec2{std::cos(angle), std::sin(angle)} * radius, 0});
    }
};

void AddCamera(rt::World& world) {
    rt::Object& object = world.CreateObject("Camera");
    object.SetTag("MainCamera");
    object.SetPosition({0, 0, -10});
    object.AddComponent<rt::Camera>().SetOrthographicSize(9.6f);
}

// A grid over the whole view, each sprite on the next of four layers, every third turned.
void AddSprites(rt::World& world) {
    static constexpr const char* kLayers[] = {"Background", "Road", "Car", "Foreground"};
    static constexpr const char* kSprites[] = {"grass.svg", "road.svg", "car.svg", "pin.svg"};
    for (int i = 0; i < 200; ++i) {
        rt::Object& object = world.CreateObject(fmt::format("Sprite{}", i));
        object.SetPosition({-5.0f + static_cast<float>(i % 10) * 1.1f, -9.0f + static_cast<float>(i / 10) * 0.95f, 0});
        if (i % 3 == 0) object.SetRotation(static_cast<float>(i * 7));
        rt::SpriteRenderer& sprite = object.AddComponent<rt::SpriteRenderer>();
        sprite.SetSprite(rt::LoadSprite(fmt::format("sprites/gallery/{}", kSprites[i % 4])));
        sprite.SetSortingLayerName(kLayers[i % 4]);
    }
}

// A trail going round a small circle; tiling the tread when given one.
void AddTrail(rt::World& world, int index, rt::Vec2 centre, const rt::SpriteRef& tread = nullptr) {
    rt::Object& object = world.CreateObject(fmt::format("Trail{}", index));
    Circler& circler = object.AddComponent<Circler>();
    circler.centre = centre;
    circler.radius = 0.6f;
    circler.phase = static_cast<float>(index);
    rt::TrailRenderer& trail = object.AddComponent<rt::TrailRenderer>();
    trail.SetLifetime(1.0f);
    trail.SetStartWidth(0.3f);
    trail.SetEndWidth(0.05f);
    trail.SetSortingLayerName("Road");
    if (tread) {
        trail.SetTexture(tread);
        trail.SetTextureMode(rt::TrailTextureMode::Tile);
        trail.SetTileLength(0.3f);
    }
}

void AddTrails(rt::World& world) {
    for (int i = 0; i < 10; ++i) AddTrail(world, i, {-3.0f + static_cast<float>(i % 5) * 1.5f, i < 5 ? -4.0f : 4.0f});
}

void AddEmitters(rt::World& world) {
    for (int i = 0; i < 4; ++i) {
        rt::Object& object = world.CreateObject(fmt::format("Emitter{}", i));
        object.SetPosition({-4.0f + static_cast<float>(i) * 2.7f, -6.0f, 0});
        rt::ParticleEmitter& emitter = object.AddComponent<rt::ParticleEmitter>();
        emitter.SetSprite(rt::LoadSprite("sprites/gallery/spark.svg"));
        emitter.SetRateOverTime(60);
        emitter.SetStartLifetime(1.5f);
        emitter.SetStartSpeed({1, 3});
        emitter.SetStartSize({0.1f, 0.3f});
        emitter.SetEndColor(rt::Color{1, 0.3f, 0.1f, 0});
        emitter.SetSortingLayerName("Effects");
    }
}

// Three columns of twenty labelled panels.
void AddPanels(rt::World& world) {
    rt::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<rt::Canvas>();
    for (int i = 0; i < 60; ++i) {
        rt::Object& panel = world.CreateObject(fmt::format("Panel{}", i), &canvas);
        rt::RectTransform& rect = rt::RectTransform::Of(panel);
        rect.SetSizeDelta({340, 80});
        rect.SetAnchoredPosition({-360.0f + static_cast<float>(i % 3) * 360.0f, 900.0f - static_cast<float>(i / 3) * 90.0f});
        panel.AddComponent<rt::Image>().SetColor({0.15f, 0.18f, 0.25f, 0.8f});
        rt::Object& label = world.CreateObject("Label", &panel);
        rt::RectTransform::Of(label).StretchToParent();
        rt::Text& text = label.AddComponent<rt::Text>();
        text.SetText(fmt::format("Panel <size=48>{}</size> · 赛车", i + 1));
        text.SetFontSize(32);
        text.SetAlignment(rt::TextAnchor::MiddleCenter);
    }
}

std::unique_ptr<rt::Graphics> OpenDevice(benchmark::State& state) { return OpenHeadlessDevice(state, kWidth, kHeight); }

// Frames as the app loop runs them: the world's frame (its render pass clears the output once), present.
void TimeFrames(benchmark::State& state, rt::World& world, rt::Graphics& graphics) {
    rt::RenderSystem::Of(world).SetOutputBackground(rt::Color::Black());
    const auto frame = [&] {
        world.RunFrame(kFrameSeconds);
        graphics.Present();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const int rasterisedBefore = graphics.RasterisedTextCount();
    std::chrono::duration<double> elapsed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["of_budget"] = elapsed.count() / frames / kFrameBudgetSeconds;
    state.counters["texts_rasterised"] = graphics.RasterisedTextCount() - rasterisedBefore;
    state.SetLabel("goal: of_budget <= 0.25");
}

void BM_BusyFrame_540x960(benchmark::State& state) {
    const auto graphics = OpenDevice(state);
    if (!graphics) return;
    rt::World world;
    AddCamera(world);
    AddSprites(world);
    AddTrails(world);
    AddEmitters(world);
    AddPanels(world);
    TimeFrames(state, world, *graphics);
}
BENCHMARK(BM_BusyFrame_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trails alone, plain colour (0) or tiling a tread (1): what a texture costs them.
void BM_TrailFrame_540x960(benchmark::State& state) {
    const auto graphics = OpenDevice(state);
    if (!graphics) return;
    rt::World world;
    AddCamera(world);
    const rt::SpriteRef tread = state.range(0) ? rt::LoadSprite("sprites/trail/block_tread.svg") : nullptr;
    for (int i = 0; i < 40; ++i) {
        AddTrail(world, i, {-3.0f + static_cast<float>(i % 5) * 1.5f, -7.7f + static_cast<float>(i / 5) * 2.2f}, tread);
    }
    TimeFrames(state, world, *graphics);
}
BENCHMARK(BM_TrailFrame_540x960)->Arg(0)->Arg(1)->ArgName("textured")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GalleryFrame_540x960(benchmark::State& state) {
    const auto graphics = OpenDevice(state);
    if (!graphics) return;
    const rt::testing::SilencedLog silenced;  // the gate logs every lap; the figures are what is wanted here
    rt::World world;
    if (!OpenGallery(world)) {
        state.SkipWithError("no gallery");
    } else {
        TimeFrames(state, world, *graphics);
    }
}
BENCHMARK(BM_GalleryFrame_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
