// Input fields: focus, typing, backspace, the limit and the edit signals.
#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::InputField;
using rt::Key;
using rt::Text;
using rt::testing::UiScene;

// Drives an input field with injected text, keys and taps, and checks its text, focus, caret and
// signals. Type and PressKey inject input and then run a frame so that the field can take it up.
// The constructor links the field to its two texts and makes the signals append to changes and
// ended; tests compare those lists whole, so a signal too many fails as well as one too few.
class UiInputFieldTest : public ::testing::Test {
protected:
    UiInputFieldTest() {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&placeholder);
        field.onValueChanged.AddUnowned([this](const std::string& text) { changes.push_back(text); });
        field.onEndEdit.AddUnowned([this](const std::string& text) { ended.push_back(text); });
        scene.Frame();
    }

    void Type(const std::string& text) {
        scene.input.InjectText(text);
        scene.Frame();
    }
    void PressKey(rt::Key key) {
        scene.input.InjectKey(key, true);
        scene.Frame();
        // No frame follows the release, so two calls in a row put this release and the next press
        // before the same frame.
        scene.input.InjectKey(key, false);
    }

    std::vector<std::string> changes, ended;  // before the scene: the field ends its edit as the scene goes
    UiScene scene;
    rt::Image& background = scene.Panel("level field", {0, 0}, {600, 100});
    InputField& field = background.GetObject().AddComponent<InputField>();
    Text& shown = scene.Element("text", {0, 0}, {580, 90}, &background.GetObject()).AddComponent<Text>();
    Text& placeholder = scene.Element("placeholder", {0, 0}, {580, 90}, &background.GetObject()).AddComponent<Text>();
};

TEST_F(UiInputFieldTest, TypingNeedsFocusAndAClickGivesIt) {
    // Text typed without focus is lost, not kept for later: the 7 never turns up below.
    Type("7");
    EXPECT_EQ(field.GetText(), "");
    scene.Tap({0, 0});
    EXPECT_TRUE(field.IsFocused());
    Type("12");
    Type("3");
    EXPECT_EQ(field.GetText(), "123");
    // One signal for each piece of text typed, not for each character.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123"}));
}

TEST_F(UiInputFieldTest, BackspaceTakesAWholeCharacter) {
    field.Focus();
    // The first character takes three bytes in UTF-8, so removing a single byte would leave a
    // broken string.
    Type("车1");
    PressKey(Key::Backspace);
    EXPECT_EQ(field.GetText(), "车");
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);  // nothing left to take
    EXPECT_EQ(field.GetText(), "");
    // The third backspace changes nothing and so sends no signal.
    EXPECT_EQ(changes, (std::vector<std::string>{"车1", "车", ""}));
}

TEST_F(UiInputFieldTest, TheLimitCountsCharactersAndControlsAreDropped) {
    field.SetCharacterLimit(3);
    field.Focus();
    // The tab is dropped and doesn't count: two of the three places are used, leaving room for one
    // more character. In bytes the limit would already be passed.
    Type("a\tb");
    Type("车车车");
    EXPECT_EQ(field.GetText(), "ab车");
    field.SetText("abcdef");
    EXPECT_EQ(field.GetText(), "abc");
}

TEST_F(UiInputFieldTest, ReturnOrATouchElsewhereEndsTheEdit) {
    field.Focus();
    Type("9");
    PressKey(Key::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"9"}));

    // The text stays from the first edit, so ending this one without typing reports 9 again.
    scene.Tap({0, 0});
    scene.Press({0, 40});  // on the field's own text: still the field
    EXPECT_TRUE(field.IsFocused());
    scene.Release({0, 40});
    // The press alone ends the edit, without waiting for the release.
    scene.Press({0, 700});  // empty screen
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"9", "9"}));
}

TEST_F(UiInputFieldTest, ItShowsTheTextWithABlinkingCaretOrThePlaceholder) {
    EXPECT_TRUE(placeholder.Enabled());
    field.Focus();
    Type("42");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_EQ(shown.GetText(), "42|");
    scene.world.RunFrames(30);  // half a second on
    EXPECT_EQ(shown.GetText(), "42");
    // Leaving the field while the caret is hidden must not bring it back.
    field.Unfocus();
    EXPECT_EQ(shown.GetText(), "42");
    field.SetText("");
    EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(UiInputFieldTest, SetTextChangesTheTextQuietly) {
    field.SetText("5");
    // The shown text follows at once, with no frame in between.
    EXPECT_EQ(shown.GetText(), "5");
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiInputFieldTest, ANonInteractableFieldTakesNoFocus) {
    field.SetInteractable(false);
    scene.Tap({0, 0});
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
