// The headless main loop: fixed frames, the screenshot, which frames are
// drawn and what quitting does.
#include "platform/host/app_loop.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"
#include "support/headless_graphics_fixture.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"

namespace rt::testing {
namespace {

// Runs the main loop headless at 48 by 80 pixels and checks what one call to Run leaves behind.
// Each test sets the options, builds the loop and then a world, and hands that world to Run; small
// behaviours inside the world record the frames or ask the loop to quit. Where a test needs the
// state after the loop is gone, the loop and the world live in an inner block, so the device is
// released before the files are read. The sandbox folder holds both the settings file and the
// screenshots.
class FrameRecorder : public Behaviour {
public:
    void Update() override { frameSeconds.push_back(GetWorld().Time().DeltaTime()); }
    void OnApplicationQuit() override { quit = true; }

    std::vector<float> frameSeconds;
    bool quit = false;
};

class AppLoopTest : public ::testing::Test {
protected:
    AppLoopTest() {
        options_.headless = true;
        options_.width = 48;
        options_.height = 80;
    }
    // The screen size is static state that a loop sets to its own 48 by 80, so it is put back for
    // the tests that run later in the same process.
    ~AppLoopTest() override { SystemInfo::SetScreenSize(1080, 1920); }

    // SDL reads this variable when its video starts, and the offscreen driver needs no display. As
    // a fixture member it is in place before a test body builds its AppLoop.
    ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    CapturedErrors errors_;
    // Commits only when flushed, so the test sees what quitting wrote.
    ScopedSandbox sandbox_{"app-loop", ScopedSandbox::Commits::OnlyWhenFlushed};
    AppLoopOptions options_;
};

TEST_F(AppLoopTest, RunsTheFramesItIsAskedForAtTheFixedLength) {
    options_.frames = 3;
    AppLoop loop(options_);
    ASSERT_TRUE(loop.Ready());
    EXPECT_EQ(Graphics::Current(), loop.Graphics());
    EXPECT_EQ(SystemInfo::ScreenWidth(), 48);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 80);

    World world;
    auto& recorder = world.CreateObject("recorder").AddComponent<FrameRecorder>();
    EXPECT_TRUE(loop.Run(world));
    // Comparing whole vectors checks two things at once: there were three updates, and each got
    // exactly the headless frame length, so the time the machine really took plays no part.
    EXPECT_EQ(recorder.frameSeconds, std::vector<float>(3, world.HeadlessFrameSeconds()));
    EXPECT_TRUE(recorder.quit);
}

TEST_F(AppLoopTest, QuittingFlushesTheSettingsStore) {
    options_.frames = 1;
    // This value stays in memory until something flushes the store, so a later read from disk can
    // find it only if the run wrote it.
    sandbox_.Store().SetInt("coins", 42);
    {
        // The loop is declared before the world, so the world is destroyed first, while the loop
        // and its device still exist.
        AppLoop loop(options_);
        World world;
        loop.Run(world);
        // A second store opened on the same file sees what is on disk, not what the first one
        // holds in memory. It is read while the loop is still alive, so the write came from Run
        // and not from the loop's destructor.
        SettingsStore reader(SettingsStore::DefaultFile(sandbox_.Folder()));
        EXPECT_EQ(reader.GetInt("coins"), 42);
    }
    EXPECT_EQ(Graphics::Current(), nullptr);
}

TEST_F(AppLoopTest, AQuitAskedForEndsTheLoopBeforeTheNextFrame) {
    AppLoop loop(options_);  // no frame count: it would run until told
    World world;
    auto& recorder = world.CreateObject("recorder").AddComponent<FrameRecorder>();
    // The request comes before Run, so the loop must look at it before its first frame. No Update
    // happens, yet the world is still told that it quits.
    loop.RequestQuit();
    loop.Run(world);
    EXPECT_TRUE(recorder.frameSeconds.empty());
    EXPECT_TRUE(recorder.quit);
}

// Scripted play gives its touches before a frame and records them after it.
TEST_F(AppLoopTest, TheFrameHooksRunAroundEachFrameWithItsNumber) {
    options_.frames = 5;
    AppLoop loop(options_);
    World world;
    auto& recorder = world.CreateObject("recorder").AddComponent<FrameRecorder>();
    std::vector<std::string> calls;
    FrameHooks hooks;
    // The text holds the number of updates finished so far, which shows on which side of the frame
    // the hook ran. Before frame 1 the recorder has one entry, giving "before 1 after 1". At frame
    // 2 the hook returns false, so neither that frame nor its after hook follows and two of the
    // five frames have run.
    hooks.before = [&](World&, int frame) {
        calls.push_back("before " + std::to_string(frame) + " after " + std::to_string(recorder.frameSeconds.size()));
        return frame < 2;
    };
    hooks.after = [&](World&, int frame) { calls.push_back("after " + std::to_string(frame)); };
    loop.Run(world, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0 after 0", "after 0", "before 1 after 1", "after 1",
                                               "before 2 after 2"}))
        << "false from before ends the loop without its frame";
    EXPECT_EQ(recorder.frameSeconds.size(), 2u);
    EXPECT_TRUE(recorder.quit);
}

TEST_F(AppLoopTest, SavesTheLastFrameAsAPng) {
    options_.frames = 2;
    options_.screenshot = sandbox_.Folder() / "last.png";
    options_.clearColor = Color{0, 0, 1};
    {
        AppLoop loop(options_);
        World world;
        EXPECT_TRUE(loop.Run(world));
    }
    ASSERT_TRUE(std::filesystem::exists(*options_.screenshot));
    // The asset root is static too, so it points at the sandbox just for this load and is reset
    // straight afterwards.
    Assets::SetRoot(sandbox_.Folder());
    const SpriteRef shot = LoadSprite("last.png");  // no device now: the size is read from the file
    Assets::SetRoot(std::nullopt);
    EXPECT_EQ(shot->SizeInPixels(), Vec2(48, 80));
    EXPECT_TRUE(errors_.Lines().empty());
}

// Quits in the frame it is told to, as a race that is over does.
class QuitAtFrame : public Behaviour {
public:
    QuitAtFrame(AppLoop& loop, int frame) : loop_(loop), frame_(frame) {}
    void Update() override {
        // The count goes up before the comparison, so frames are numbered from 1 here: a value of
        // 3 asks to quit in the third Update, which the hooks call frame 2.
        if (++frames == frame_) loop_.RequestQuit();
    }
    int frames = 0;

private:
    // Held by reference, so the loop has to outlive the world that owns this behaviour. The tests
    // ensure it by declaring the loop first.
    AppLoop& loop_;
    int frame_;
};

TEST_F(AppLoopTest, ARunThatEndsBeforeItsFramesSavesTheLastFrameShown) {
    // Far more frames than will run, so the frame to save cannot be worked out from this number;
    // it is known once the quit request arrives.
    options_.frames = 100;
    options_.screenshot = sandbox_.Folder() / "last.png";
    {
        AppLoop loop(options_);
        World world;
        auto& quitter = world.CreateObject("quitter").AddComponent<QuitAtFrame>(loop, 3);
        EXPECT_TRUE(loop.Run(world));
        EXPECT_EQ(quitter.frames, 3);
    }
    EXPECT_TRUE(std::filesystem::exists(*options_.screenshot));
}

// A camera filling the output green: a frame drawn shows it, and the render
// pass counts it.
void AddGreenCamera(World& world) {
    Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(Color{0, 1, 0});
}

// The middle pixel of a saved PNG, read back through a device of its own.
std::uint32_t MiddlePixelOf(const std::filesystem::path& png) {
    // The loop's own device is gone by the time this is called. The new one has the same 48 by 80
    // size, so the picture is drawn at one pixel to one and is not resampled.
    const std::unique_ptr<Graphics> reader = Graphics::CreateHeadless(48, 80);
    Assets::SetRoot(png.parent_path());
    const SpriteRef shot = reader->LoadSprite(png.filename().string());
    Assets::SetRoot(std::nullopt);
    reader->DrawTexture(*shot->texture, RectF{0, 0, 48, 80});
    // Column 24 and row 40 are half of 48 and 80. The rectangle is one pixel in size, so the
    // result has a single element.
    return reader->ReadPixels({24, 40, 1, 1}).at(0);
}

// The two frame fields count from different bases: a quitAtFrame of 3 goes with a drawn list of
// {2}.
struct DrawnFramesCase {
    const char* name;
    int frames;
    bool screenshot;
    std::optional<int> quitAtFrame;  // the world asks to quit in its Update of this frame (from 1)
    std::vector<int> drawn;          // the frames (from 0) the render pass drew
};

class HeadlessDrawingTest : public AppLoopTest, public ::testing::WithParamInterface<DrawnFramesCase> {};

// Nobody looks at a headless frame unless it is saved: the others run without drawing.
TEST_P(HeadlessDrawingTest, DrawsOnlyTheFrameSaved) {
    const DrawnFramesCase& run = GetParam();
    options_.frames = run.frames;
    if (run.screenshot) options_.screenshot = sandbox_.Folder() / "last.png";
    std::vector<int> drawn;
    {
        AppLoop loop(options_);
        World world;
        AddGreenCamera(world);
        if (run.quitAtFrame) world.CreateObject("quitter").AddComponent<QuitAtFrame>(loop, *run.quitAtFrame);
        const FrameHooks hooks{.before = {}, .after = [&](World& shown, int frame) {
                                   // The hook runs after the frame, so the statistics are those of
                                   // the frame just finished. A camera count above zero means that
                                   // the render pass ran, since the world has a camera from the
                                   // start.
                                   if (RenderSystem::Of(shown).LastFrameStats().cameras > 0) drawn.push_back(frame);
                               }};
        EXPECT_TRUE(loop.Run(world, hooks));
        EXPECT_TRUE(loop.Graphics()->FrameDrawn()) << "the device draws again once the loop is over";
    }
    EXPECT_EQ(drawn, run.drawn);
    if (run.screenshot) {
        // Green comes from the camera's background, so it shows that the saved picture went
        // through the render pass.
        EXPECT_TRUE(PixelNear(MiddlePixelOf(*options_.screenshot), kGreen));
    }
}

// With four frames and a screenshot, index 3 alone is drawn. With a quit in the third of 100
// updates, index 2 is drawn: the request comes in Update, early enough for that same frame to be
// rendered and saved. The name of a case becomes the suffix of its test, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeadlessDrawingTest,
    ::testing::Values(DrawnFramesCase{"NoScreenshot", 4, false, std::nullopt, {}},
                      DrawnFramesCase{"ScreenshotOfTheLastFrame", 4, true, std::nullopt, {3}},
                      DrawnFramesCase{"QuitInAFrameBeforeTheLast", 100, true, 3, {2}},
                      DrawnFramesCase{"QuitWithoutScreenshot", 100, false, 3, {}}),
    [](const ::testing::TestParamInfo<DrawnFramesCase>& test) { return std::string(test.param.name); });

TEST_F(AppLoopTest, AScreenshotThatCannotBeSavedFailsTheRun) {
    options_.frames = 1;
    // The parent folders do not exist and are not created for the file, so the save fails and Run
    // reports it through its result.
    options_.screenshot = sandbox_.Folder() / "missing" / "folder" / "last.png";
    AppLoop loop(options_);
    World world;
    EXPECT_FALSE(loop.Run(world));
}

}  // namespace
}  // namespace rt::testing
