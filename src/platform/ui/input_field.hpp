#pragma once
// A single-line text entry. A click on it focuses it; while focused, typed
// text (rt::Input::TextTyped) is added up to the character limit,
// Backspace takes the last character away and a blinking caret follows the
// text. Return, a touch going down anywhere else, or disabling the field
// ends the edit. The text shows in its Text, the placeholder while the text
// is empty.
//
// onValueChanged follows every edit by the player; SetText changes the text
// quietly. onEndEdit tells the text when an edit ends.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"

namespace rt {

class Graphic;
class Text;

class InputField : public Behaviour {
public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// Characters (not bytes); 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text) { textComponent_ = text; }
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder) { placeholder_ = placeholder; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Interactable, with every group above allowing interaction.
    bool IsInteractable() const;

    bool IsFocused() const { return focused_; }
    void Focus();
    /// Ends the edit (onEndEdit) if it was focused.
    void Unfocus();

    void OnPointerClick(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

private:
    bool TouchWentDownElsewhere() const;
    void Edit();
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool interactable_ = true;
    bool focused_ = false;
    double focusedAt_ = 0;  // real seconds, for the caret's blink
};

}  // namespace rt
