// The gallery's sound page on a phone's screen, touched as a player would:
// the gallery's Sounds button opens it, every sound of the list has a button
// on screen that plays it, the screech's button screeches while held, and
// Back closes the page.
#include "screens/gallery_sound_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gallery_scene.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/audio_types.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/sounds_heard.hpp"
#include "support/ui_scene.hpp"

namespace {

// Each test builds a fresh gallery on a 540 by 960 screen and works it only through injected
// touches, so a button must really be reachable where its rect says it is. Touch presses an
// element's centre, runs frames and lifts the finger; the tests then look at the page's active
// state or at what SoundsHeard recorded. The page starts closed, so a test calls OpenPage before
// it asks for the sound buttons.
class GallerySoundPageTest : public ::testing::Test {
protected:
    GallerySoundPageTest() {
        // The output is silent, but the sounds played are still recorded in heard.
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        EXPECT_TRUE(OpenGallery(world));
        world.RunFrames(2);
        // The page is inactive at this point, so the search has to include inactive objects.
        page = world.FindObjectOfType<GallerySoundPage>(true);
    }

    rt::Object& PageObject() const { return page->GetObject(); }
    std::vector<rt::Object*> SoundButtons() const {
        // Without a grid the list is empty, so the size checks fail cleanly instead of following a
        // null pointer.
        const rt::Object* grid = PageObject().Find("Grid");
        return grid ? grid->Children() : std::vector<rt::Object*>{};
    }
    /// The centre of a UI element on the screen (a canvas's world space is the screen).
    static rt::Vec2 CentreOf(rt::Object& element) {
        const auto corners = rt::RectTransform::Of(element).GetWorldCorners();
        // The midpoint of the diagonal: corners at (100, 200) and (180, 260) give (140, 230).
        return (corners[0] + corners[2]) * 0.5f;
    }
    /// A finger down on the element's centre, for `frames`, then up.
    void Touch(rt::Object& element, int frames = 1) {
        // Worked out once, so the finger lifts where it went down even if the element moves or
        // hides meanwhile.
        const rt::Vec2 at = CentreOf(element);
        rt::Input& input = rt::Input::Of(world);
        input.InjectTouch(1, at, true);
        world.RunFrames(frames);
        input.InjectTouch(1, at, false);
        // The release needs a frame of its own to take effect before the caller checks the result.
        world.RunFrames(1);
    }
    void OpenPage() { Touch(*world.Find("Gallery/Panel/SoundsButton")); }

    const rt::testing::CapturedLog quiet;  // the gallery's gate logs each car through it
    rt::testing::ScopedEnv packedAssets{"TALLOMIR_ASSETS", std::nullopt};
    // The environment, screen size and sandbox come before the world, so they are in place when it
    // is built and restored only after it is gone.
    rt::testing::ScopedScreenSize phone{{540, 960}};
    rt::testing::ScopedSandbox sandbox{"gallery-sounds"};
    rt::World world;
    rt::testing::SoundsHeard& heard = rt::testing::SoundsHeard::Of(world);
    GallerySoundPage* page = nullptr;
};

TEST_F(GallerySoundPageTest, TheSoundsButtonOpensAPageWithEverySoundOnScreen) {
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(PageObject().ActiveSelf());
    OpenPage();
    ASSERT_TRUE(PageObject().ActiveSelf());
    const std::vector<rt::Object*> buttons = SoundButtons();
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(kAudioTypeCount + 1)) << "the list and the screech";
    for (rt::Object* button : buttons) {
        const auto corners = rt::RectTransform::Of(*button).GetWorldCorners();
        // Checking two opposite corners is enough to keep the whole upright rect on the screen.
        EXPECT_GE(corners[0].x, 0);
        EXPECT_GE(corners[0].y, 0);
        EXPECT_LE(corners[2].x, 540);
        EXPECT_LE(corners[2].y, 960);
    }
}

TEST_F(GallerySoundPageTest, EachButtonPlaysItsSound) {
    OpenPage();
    const std::vector<rt::Object*> buttons = SoundButtons();
    ASSERT_GE(buttons.size(), static_cast<std::size_t>(kAudioTypeCount));
    // Buttons stand in the order of the AudioTypes values, so a button's index is its sound's
    // number. The screech comes last and is left out here.
    for (int number = 0; number < kAudioTypeCount; ++number) {
        const auto sound = static_cast<AudioTypes>(number);
        SCOPED_TRACE(AudioTypeName(sound));
        // Forgets the earlier sounds, including those of the touch that opened the page.
        heard.Clear();
        Touch(*buttons[static_cast<std::size_t>(number)]);
        // Compares the whole list, so a second sound or a repeat fails as well as a wrong one.
        EXPECT_EQ(heard.Files(), std::vector<std::string>{std::string(AudioTypeFile(sound))});
    }
}

TEST_F(GallerySoundPageTest, TheScreechSoundsWhileItsButtonIsHeld) {
    OpenPage();
    const rt::Vec2 at = CentreOf(*SoundButtons().back());
    rt::Input& input = rt::Input::Of(world);
    input.InjectTouch(1, at, true);
    world.RunFrames(90);
    EXPECT_TRUE(heard.Playing(kTireScreechFile)) << "longer than its clip";
    input.InjectTouch(1, at, false);
    // The sound gets 12 frames to end after the release; it need not stop at once.
    world.RunFrames(12);
    EXPECT_FALSE(heard.Playing(kTireScreechFile));
    // One start for the whole hold: the sound was kept going, not started again and again.
    EXPECT_EQ(heard.Count(kTireScreechFile), 1);
}

TEST_F(GallerySoundPageTest, BackClosesThePage) {
    OpenPage();
    Touch(*PageObject().Find("Back"));
    EXPECT_FALSE(PageObject().ActiveSelf());
    // A page that filled its grid at every opening would now hold twice as many buttons.
    OpenPage();
    EXPECT_EQ(SoundButtons().size(), static_cast<std::size_t>(kAudioTypeCount + 1)) << "filled once";
}

}  // namespace
