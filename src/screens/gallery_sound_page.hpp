#pragma once
// The gallery's sound page (ui/gallery_sounds.json, opened from the gallery's
// Sounds button): a button for every sound of the game's list, numbered as
// the list numbers it, and one for the tyre screech, each played through the
// SoundManager as the game plays it. The screech is a held sound: it screeches
// while its button is held down.

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/template.hpp"

namespace rt {
class Button;
}  // namespace rt

class GallerySoundPage : public rt::Behaviour {
public:
    static constexpr int kRowsPerColumn = 15;
    static constexpr float kColumnPitch = 525;  // canvas units between columns
    static constexpr float kRowPitch = 88;

    /// `button` is the template of one sound's button (ui/gallery_sound_button.json).
    explicit GallerySoundPage(rt::Template button) : button_(std::move(button)) {}

    void Show();
    void Hide();

    void Awake() override;
    /// The screech follows its button.
    void Update() override;
    void OnDisable() override;

private:
    rt::Button& AddButton(int place, const std::string& label);
    void Screech(bool on);

    rt::Template button_;
    rt::Ref<rt::Button> screechButton_;
    bool screeching_ = false;
};
