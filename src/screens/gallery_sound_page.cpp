/*
 * Fills the page with buttons made from one template and turns presses into SoundManager calls.
 * Awake builds the grid: the listed sounds play on click, while the screech button gets no click
 * handler and is polled in Update. Screech turns that polled state into single start and stop
 * calls, and OnDisable goes through it too, so hiding the page ends a held sound.
 */
#include "screens/gallery_sound_page.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/audio_types.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr float kScreechFadeInSeconds = 0.2f;
constexpr float kScreechFadeOutSeconds = 0.1f;

// The layout and this code go together: a part missing is a bug in one of them.
rt::Object& Part(const rt::Object& root, std::string_view path) {
    rt::Object* part = root.Find(path);
    if (!part) throw std::logic_error(fmt::format("gallery sounds: nothing at {}", path));
    return *part;
}

}  // namespace

void GallerySoundPage::Show() { GetObject().SetActive(true); }

void GallerySoundPage::Hide() { GetObject().SetActive(false); }

void GallerySoundPage::Awake() {
    for (int number = 0; number < kAudioTypeCount; ++number) {
        const auto sound = static_cast<AudioTypes>(number);
        // The click comes long after this loop, so the lambda keeps its own copy of the sound.
        AddButton(number, fmt::format("{}  {}", number, AudioTypeName(sound))).onClick.Add(*this, [sound] {
            SoundManager::PlaySound(sound);
        });
    }
    // The sounds take places 0 to kAudioTypeCount - 1, so this is the next free place.
    screechButton_ = &AddButton(kAudioTypeCount, "–  tyre screech (hold)");
    if (rt::Button* back = Part(GetObject(), "Back").GetComponent<rt::Button>()) {
        back->onClick.Add(*this, [this] { Hide(); });
    }
}

// Down the first column, then the second.
rt::Button& GallerySoundPage::AddButton(int place, const std::string& label) {
    rt::Object& button = GetWorld().Instantiate(button_, &Part(GetObject(), "Grid"));
    // Place 17 gives column 1 and row 2, so x = 525 and y = -176; y is negated because rows run
    // downwards.
    const auto column = static_cast<float>(place / kRowsPerColumn);
    const auto row = static_cast<float>(place % kRowsPerColumn);
    rt::RectTransform::Of(button).SetAnchoredPosition({column * kColumnPitch, -row * kRowPitch});
    if (auto* text = Part(button, "Label").GetComponent<rt::Text>()) text->SetText(label);
    auto* pressable = button.GetComponent<rt::Button>();
    if (!pressable) throw std::logic_error("gallery sounds: a sound's button without a button");
    return *pressable;
}

void GallerySoundPage::Update() {
    const rt::Button* screech = screechButton_.Get();
    Screech(screech && screech->IsPressed());
}

void GallerySoundPage::OnDisable() { Screech(false); }

void GallerySoundPage::Screech(bool on) {
    // Update calls this on every frame, so without this check a held button would restart the
    // fade-in again and again.
    if (on == screeching_) return;
    screeching_ = on;
    if (on) {
        SoundManager::PlayTireScreech(kScreechFadeInSeconds);
    } else {
        SoundManager::StopTireScreech(kScreechFadeOutSeconds);
    }
}
