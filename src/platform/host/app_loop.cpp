#include "platform/host/app_loop.hpp"

#include <SDL.h>

#include <cmath>

#include "platform/render/render_system.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/core/world.hpp"

namespace rt {

namespace {

constexpr double kUnsyncedFrameSeconds = 1.0 / 60.0;  // when the display doesn't pace the window
constexpr int kPausedWaitMilliseconds = 100;

std::unique_ptr<Graphics> OpenDevice(const AppLoopOptions& options) {
    if (options.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) Log::Error(SDL_GetError());
        return Graphics::CreateHeadless(options.width, options.height);
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) Log::Error(SDL_GetError());
    return Graphics::CreateWindow(options.title, options.width, options.height);
}

double SecondsSince(std::uint64_t tick) {
    return static_cast<double>(SDL_GetPerformanceCounter() - tick) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

AppLoop::AppLoop(AppLoopOptions options)
    : options_(std::move(options)), graphics_(OpenDevice(options_)), events_(graphics_.get()) {
    Graphics::SetCurrent(graphics_.get());
}

AppLoop::~AppLoop() {
    graphics_.reset();
    SDL_Quit();
}

bool AppLoop::Run(World& world, const FrameHooks& hooks) {
    bool screenshotSaved = !options_.screenshot;
    // The world's render pass clears the output once a frame, in one step with its cameras.
    RenderSystem::Of(world).SetOutputBackground(options_.clearColor);
    lastTick_ = SDL_GetPerformanceCounter();
    for (int framesRun = 0; graphics_ && !(options_.frames && framesRun >= *options_.frames);) {
        events_.Pump(world);
        if (events_.QuitRequested()) break;
        if (events_.Paused()) {
            WaitWhilePaused();
            continue;
        }
        if (hooks.before && !hooks.before(world, framesRun)) break;
        const bool drawn = Looked(framesRun);
        graphics_->SetFrameDrawn(drawn);
        world.RunFrame(NextFrameSeconds(world));
        ++framesRun;
        // The last frame shown is the last of the count, or the one in which
        // the world asked to quit (a race that is over ends a run early).
        // Read back before presenting: a window's back buffer is undefined afterwards.
        const bool lastFrame = (options_.frames && framesRun == *options_.frames) || events_.QuitRequested();
        if (options_.screenshot && lastFrame) {
            if (!drawn) DrawAfterAll(world);
            screenshotSaved = graphics_->SavePng(*options_.screenshot);
        }
        if (drawn) graphics_->Present();
        if (hooks.after) hooks.after(world, framesRun - 1);
        Pace(world);
    }
    if (graphics_) graphics_->SetFrameDrawn(true);
    world.NotifyQuit();
    if (SettingsStore* settings = SettingsStore::Current()) settings->Flush();
    return screenshotSaved;
}

bool AppLoop::Looked(int frame) const {
    if (!options_.headless) return true;
    return options_.screenshot && options_.frames && frame + 1 == *options_.frames;
}

// A quit that came in the frame makes it the screenshot: drawn as it stands at its end.
void AppLoop::DrawAfterAll(World& world) {
    graphics_->SetFrameDrawn(true);
    world.Draw();
}

float AppLoop::NextFrameSeconds(const World& world) {
    const double elapsed = SecondsSince(lastTick_);
    lastTick_ = SDL_GetPerformanceCounter();
    return FixedFrames() ? world.HeadlessFrameSeconds() : static_cast<float>(elapsed);
}

void AppLoop::Pace(const World& world) const {
    double frame = 0;
    if (FixedFrames()) {
        if (options_.headless && options_.frames) return;  // as fast as it can
        frame = world.HeadlessFrameSeconds();
    } else if (const int rate = world.Time().TargetFrameRate(); rate > 0) {
        frame = 1.0 / rate;
    } else if (!graphics_->VSynced()) {
        frame = kUnsyncedFrameSeconds;
    }
    const double left = frame - SecondsSince(lastTick_);
    if (left > 0) SDL_Delay(static_cast<Uint32>(std::lround(left * 1000.0)));
}

void AppLoop::WaitWhilePaused() {
    SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
    // The time away is no frame time.
    lastTick_ = SDL_GetPerformanceCounter();
}

}  // namespace rt
