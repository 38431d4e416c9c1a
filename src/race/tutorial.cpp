/*
 * Builds the tutorial panel from its layout and switches between its three prompts. Each Show
 * method sets the words, then ShowOnly deactivates the prompts, activates the one asked for and
 * fades the shared canvas group in. Hide fades the same group out and deactivates the prompts when
 * that completes. BuildTutorial looks up the parts these methods use and hands the panel out only
 * if it found them all.
 */
#include "race/tutorial.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "data/data_manager.hpp"
#include "data/language_keys.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"

namespace {

constexpr std::string_view kLayout = "ui/tutorial.json";

/// The words of the first or second lesson of a race; none for later ones.
std::string_view KeyOfLesson(int lesson, std::string_view first, std::string_view second) {
    if (lesson == 1) return first;
    if (lesson == 2) return second;
    return {};
}

void ShowWords(rt::Text* label, std::string_view key) {
    // An empty key, as KeyOfLesson gives from the third lesson on, leaves the label's present
    // words in place.
    if (!label || key.empty()) return;
    const DataManager* data = DataManager::Instance();
    // Without a data manager the label shows the key itself.
    label->SetText(data ? data->GetLanByKey(key) : std::string(key));
}

}  // namespace

// ---- the prompts ------------------------------------------------------------

void Tutorial::ShowTapAndHold(int lesson) {
    ShowWords(tapAndHoldText, KeyOfLesson(lesson, lan::kTapAndHoldFirst, lan::kTapAndHold));
    if (tapAndHold) ShowOnly(*tapAndHold);
}

void Tutorial::ShowHold() {
    ShowWords(holdText, lan::kHold);
    if (hold) ShowOnly(*hold);
}

void Tutorial::ShowRelease(int lesson) {
    ShowWords(releaseText, KeyOfLesson(lesson, lan::kReleaseFirst, lan::kRelease));
    if (release) ShowOnly(*release);
}

void Tutorial::Hide() {
    // The prompts are deactivated in the completion callback, since doing it at once would make
    // them vanish before the fade could be seen.
    FadeTo(0, [this] { HideAllPrompts(); });
}

void Tutorial::ShowOnly(rt::Object& prompt) {
    HideAllPrompts();
    prompt.SetActive(true);
    FadeTo(1);
}

void Tutorial::HideAllPrompts() {
    for (rt::Object* prompt : {tapAndHold, hold, release}) {
        if (prompt) prompt->SetActive(false);
    }
}

rt::CanvasGroup* Tutorial::Group() const { return Cached(cg_); }

// A new fade starts from wherever the last one got to.
void Tutorial::FadeTo(float alpha, std::function<void()> onFaded) {
    rt::CanvasGroup* group = Group();
    if (!group) return;
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // Stops a Hide still fading out; left running, its completion would deactivate the prompt just
    // shown and its steps would fight the new fade over the alpha.
    tweens.StopAll(GetObject());
    tweens.ValueTo(
        GetObject(), group->Alpha(), alpha, kFadeSeconds, [group](float value) { group->SetAlpha(value); },
        {.ignoreTimeScale = true, .onComplete = std::move(onFaded)});
}

// ---- building it ------------------------------------------------------------

namespace {

rt::Object* Element(const rt::Object& root, std::string_view path) {
    rt::Object* element = root.Find(path);
    if (!element) rt::Log::Error(fmt::format("{}: the tutorial has no {}", kLayout, path));
    return element;
}

rt::Text* Words(const rt::Object& root, std::string_view path) {
    rt::Object* element = Element(root, path);
    rt::Text* words = element ? element->GetComponent<rt::Text>() : nullptr;
    // Logged only when the element exists, because Element has already reported a missing one.
    if (element && !words) rt::Log::Error(fmt::format("{}: the tutorial's {} has no text", kLayout, path));
    return words;
}

}  // namespace

Tutorial* BuildTutorial(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    auto* group = root.GetComponent<rt::CanvasGroup>();
    if (!group) rt::Log::Error(fmt::format("{}: the tutorial has no canvas group to fade", kLayout));
    auto& panel = root.AddComponent<Tutorial>();
    panel.tapAndHold = Element(root, "TapAndHold");
    panel.hold = Element(root, "Hold");
    panel.release = Element(root, "Release");
    panel.tapAndHoldText = Words(root, "TapAndHold/Words");
    panel.holdText = Words(root, "Hold/Words");
    panel.releaseText = Words(root, "Release/Words");
    // The check waits until the lookups are done, so one run logs each missing part instead of
    // stopping at the first.
    if (!group || !panel.tapAndHold || !panel.hold || !panel.release || !panel.tapAndHoldText || !panel.holdText ||
        !panel.releaseText) {
        // The root is already in the world by now, so a panel that lacks a part has to be
        // destroyed before null is returned.
        world.Destroy(root);
        return nullptr;
    }
    // Invisible and never in the way of a finger, whatever the layout says.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    for (rt::Object* prompt : {panel.tapAndHold, panel.hold, panel.release}) prompt->SetActive(false);
    return &panel;
}
