// SDL's events as the world sees them: touches in screen points, keys, pause and quit.
#include "platform/host/event_pump.hpp"

#include <SDL.h>

#include "support/headless_graphics_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/core/world.hpp"
#include "support/scoped_sandbox.hpp"

namespace rt::testing {
namespace {

// Feeds hand-made SDL events straight to the pump and checks what the world makes of them. The
// fixture pairs a world with a pump on a square headless device; Send passes one event on without
// SDL's queue, and NextFrameTouches runs a frame so that the input picks up what was sent. Pause
// and quit requests can be read from the pump right after Send, while touches, keys and text need
// that frame first. The static builders fill in the event fields that a test depends on.
class PauseRecorder : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    std::vector<bool> seen;
};

class EventPumpTest : public HeadlessGraphicsTest {
protected:
    ~EventPumpTest() override { SystemInfo::SetScreenSize(1080, 1920); }

    void Send(const SDL_Event& event) { pump_.Handle(world_, event); }
    // The reference points at the input's own list, which changes with the next frame. The tests
    // that look at single touches copy it into a local for that reason.
    const std::vector<Touch>& NextFrameTouches() {
        world_.RunFrame(1.0f / 60.0f);
        return Input::Of(world_).Touches();
    }

public:
    // The builders are public and static because the parameter list further down calls them from
    // outside the fixture. The defaults describe a left button on an ordinary mouse.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which
    // comes in whole window coordinates.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A repeat other than zero marks a key that is being held and reported again by the system.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

protected:
    World world_;
    EventPump pump_{&G()};
};

TEST_F(EventPumpTest, ThePrimaryMouseButtonIsOneTouchWithTheOriginBottomLeft) {
    EXPECT_EQ(SystemInfo::ScreenHeight(), kSize);
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 4));
    auto touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, Input::kMouseFingerId);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    // SDL counts y down from the top and the world counts up from the bottom: on a screen 64 high,
    // 4 becomes 64 - 4 = 60.
    EXPECT_EQ(touches[0].position, Vec2(10, 60));

    Send(MouseMotion(14, 8));
    touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    // The pointer went from (10, 60) to (14, 56) in screen points, so moving down in the window
    // gives a negative y.
    EXPECT_EQ(touches[0].deltaPosition, Vec2(4, -4));

    Send(MouseButton(SDL_MOUSEBUTTONUP, 14, 8));
    touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
}

TEST_F(EventPumpTest, MouseEventsThatAreNotThePrimaryButtonAreIgnored) {
    Send(MouseMotion(5, 5));                                  // hovering, nothing held
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    EXPECT_TRUE(NextFrameTouches().empty());
}

TEST_F(EventPumpTest, FingersGetSmallIdsReusedOnceLifted) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    auto touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    // A quarter of 64 is 16 across; three quarters down is 48 from the top, which is 16 from the
    // bottom.
    EXPECT_EQ(touches[0].position, Vec2(16, 16));
    EXPECT_EQ(touches[1].fingerId, 1);

    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    // This frame reports the lifted finger as ended. After it, small id 0 is free for the next
    // finger.
    NextFrameTouches();
    Send(Finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f));
    touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 2u);
    // The finger still held has moved up to the front of the list, so the new one is second
    // although it has the lower id. List position and finger id are therefore not interchangeable.
    EXPECT_EQ(touches[1].fingerId, 0);
    EXPECT_EQ(touches[1].position, Vec2(64, 64));
}

TEST_F(EventPumpTest, KeysAndTextReachTheInput) {
    // The back key of a phone reaches the world as Escape.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_a));  // not a key the game reads
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so the copy is bounded by the size of
    // that array and ends with a terminator.
    SDL_strlcpy(text.text.text, "速", sizeof(text.text.text));
    Send(text);
    NextFrameTouches();
    const Input& input = Input::Of(world_);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_EQ(input.TextTyped(), "速");

    Send(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, 1));  // held: the repeat is no new press
    NextFrameTouches();
    // The key still counts as held, while the press itself lasted for the one frame before.
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));

    Send(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
    NextFrameTouches();
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(EventPumpTest, LeavingAndComingBackPausesAndResumesOnce) {
    auto& recorder = world_.CreateObject("recorder").AddComponent<PauseRecorder>();
    // A touch is left down on purpose: no lift will arrive once the window is away, so pausing has
    // to end it as cancelled.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    NextFrameTouches();

    // One departure can be announced by several events. The second must not pause again, and the
    // same holds for the two events of the return, so the recorder sees one true and one false.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(Plain(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(pump_.Paused());
    const auto touches = NextFrameTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);

    Send(Plain(SDL_APP_DIDENTERFOREGROUND));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(pump_.Paused());
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true, false}));
}

// A phone may end the game at any moment once it is away, so the settings
// (and what the pause itself saved) must be on disk before then.
class SavesOnPause : public Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        // This writes during the pause callback itself, so the flush has to come after the
        // callbacks; an earlier one would leave this value out of the file.
        if (paused) SettingsStore::Current()->SetInt("savedOnPause", 1);
    }
};

// The text serves both as the suffix of the test name and as the printed form of the parameter.
struct AwayEvent {
    const char* what;
    SDL_Event event;
};
// GoogleTest finds this by argument lookup and uses it in its messages; without it the event would
// be printed as raw bytes.
void PrintTo(const AwayEvent& away, std::ostream* out) { *out << away.what; }

class EventPumpPauseTest : public EventPumpTest, public ::testing::WithParamInterface<AwayEvent> {
protected:
    ScopedSandbox sandbox_{"event-pump", ScopedSandbox::Commits::OnlyWhenFlushed};
};

TEST_P(EventPumpPauseTest, GoingAwayCommitsTheSettingsAtOnce) {
    world_.CreateObject("saver").AddComponent<SavesOnPause>();
    sandbox_.Store().SetInt("coins", 42);
    // No frame runs between this and the read below, so the commit must happen inside Handle.
    // Waiting for the next frame would be too late.
    Send(GetParam().event);
    ASSERT_TRUE(pump_.Paused());
    // A separate store on the same file shows what has reached the disk, not what the sandbox's
    // store has in memory.
    const SettingsStore onDisk(SettingsStore::DefaultFile(sandbox_.Folder()));
    EXPECT_EQ(onDisk.GetInt("coins"), 42);
    EXPECT_EQ(onDisk.GetInt("savedOnPause"), 1);
}

INSTANTIATE_TEST_SUITE_P(Events, EventPumpPauseTest,
                         ::testing::Values(AwayEvent{"WillEnterBackground", EventPumpTest::Plain(SDL_APP_WILLENTERBACKGROUND)},
                                           AwayEvent{"DidEnterBackground", EventPumpTest::Plain(SDL_APP_DIDENTERBACKGROUND)},
                                           AwayEvent{"Minimized", EventPumpTest::WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}),
                         [](const ::testing::TestParamInfo<AwayEvent>& param) { return std::string(param.param.what); });

TEST_F(EventPumpTest, QuitAndWindowCloseAskToQuit) {
    for (const SDL_Event& event : {Plain(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        // A fresh pump for each event: with a shared one the request left by the first would hide
        // a second event that did nothing.
        EventPump pump(&G());
        EXPECT_FALSE(pump.QuitRequested());
        pump.Handle(world_, event);
        EXPECT_TRUE(pump.QuitRequested());
    }
}

TEST_F(EventPumpTest, ANewWindowSizeUpdatesTheScreenSize) {
    // A wrong size is set first so that the handler has something to correct. The event carries no
    // width or height of its own here, so the right values must come from the device.
    SystemInfo::SetScreenSize(1, 1);
    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(SystemInfo::ScreenWidth(), kSize);
    EXPECT_EQ(SystemInfo::ScreenHeight(), kSize);
}

}  // namespace
}  // namespace rt::testing
