/*
 * Edits a line of UTF-8 text from the keyboard. A click focuses the field; from then on each
 * Update first checks whether the edit must end, then applies the frame's keys, and finally
 * refreshes the shown text so the caret blinks. The caret goes only into the Text component, never
 * into text_, so listeners receive the bare text.
 */
#include "platform/ui/input_field.hpp"

#include <cmath>
#include <string_view>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/input/input.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

constexpr double kCaretBlinkSeconds = 1.0;  // shown for the first half of each period
constexpr std::string_view kCaret = "|";

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(std::string_view text) {
    int count = 0;
    for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// Drops the continuation bytes, then the lead byte: "aé" is three bytes and loses two.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Typed text one UTF-8 character at a time.
template <class Action>
void ForEachCharacter(std::string_view text, Action action) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        while (end < text.size() && IsContinuationByte(text[end])) ++end;
        action(text.substr(start, end - start));
        start = end;
    }
}

// Control characters are single bytes in this test, so longer sequences pass. The character must
// not be empty.
bool IsControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    return character.size() == 1 && (first < 0x20 || first == 0x7F);
}

std::string CutToLimit(std::string text, int limit) {
    // Cuts from the end by whole characters, so the result stays valid UTF-8 if the input was.
    if (limit <= 0) return text;
    while (CharacterCount(text) > limit) RemoveLastCharacter(text);
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    text_ = CutToLimit(std::move(text), characterLimit_);
    ShowText();
}

bool InputField::IsInteractable() const { return interactable_ && GroupState::Of(GetObject()).interactable; }

void InputField::Focus() {
    // Another click while focused leaves the blink's start time alone.
    if (focused_) return;
    focused_ = true;
    focusedAt_ = GetWorld().Time().UnscaledTime();
    ShowText();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls Unfocus or disables the field does not
    // end the edit twice.
    focused_ = false;
    ShowText();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Focus();
}

void InputField::Update() {
    // Tested before Edit, so text typed in the frame that ends the edit is not added.
    if (focused_ && (!IsInteractable() || TouchWentDownElsewhere())) Unfocus();
    if (focused_) Edit();
    ShowText();
}

void InputField::OnDisable() { Unfocus(); }

bool InputField::TouchWentDownElsewhere() const {
    const UiSystem& ui = UiSystem::Of(GetWorld());
    for (const Touch& touch : Input::Of(GetWorld()).Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        const Object* pressed = ui.PressedElement(touch.fingerId);
        // A press on a child, such as the text itself, counts as inside; a press on no element
        // ends the edit.
        if (!pressed || (pressed != &GetObject() && !pressed->IsChildOf(&GetObject()))) return true;
    }
    return false;
}

void InputField::Edit() {
    const Input& input = Input::Of(GetWorld());
    // Compared as a whole afterwards: several characters in one frame raise one event, and a
    // Backspace followed by the same letter raises none.
    const std::string before = text_;
    if (input.GetKeyDown(Key::Backspace)) RemoveLastCharacter(text_);
    ForEachCharacter(input.TextTyped(), [&](std::string_view character) {
        if (IsControl(character)) return;
        // Checked per character, so with room for two, typing "abc" adds "ab".
        if (characterLimit_ > 0 && CharacterCount(text_) >= characterLimit_) return;
        text_ += character;
    });
    if (text_ != before) onValueChanged.Invoke(text_);
    // Last, so onValueChanged comes before onEndEdit when text and Return arrive in one frame.
    if (input.GetKeyDown(Key::Return)) Unfocus();
}

void InputField::ShowText() {
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
    Text* shown = textComponent_.Get();
    if (!shown) return;
    const double sinceFocus = GetWorld().Time().UnscaledTime() - focusedAt_;
    // Visible at 0.3 s after focusing, hidden at 0.7 s and visible again at 1.2 s.
    const bool caret = focused_ && std::fmod(sinceFocus, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
    shown->SetText(caret ? text_ + std::string(kCaret) : text_);
}

}  // namespace rt
