/*
 * Builds each UI layout in a scratch world at the reference screen size and measures whether its
 * translated texts fit their labels. Two sets of labels are checked: those laid out with a
 * language key as their text, and those named in a fixed list because code fills them in. Both go
 * through the same key check, which looks the key up, takes each language in turn, puts in a
 * sample value and compares the laid-out size with the label's rect. Findings are collected as
 * lines of text in one shared list, and a finding does not stop the run.
 */
#include "data/layout_text_check.hpp"

#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/system/assets.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/reference_screen.hpp"
#include "platform/ui/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace {

// Values go in by plain replacement; four wide digits stand for an amount, a
// level or a count as the screens put them in.
constexpr std::string_view kSampleValue = "8888";
// Glyph edges land on fractions of a unit; a text that fits to within this fits.
constexpr float kFitSlack = 0.5f;

struct Language {
    std::string_view name;
    // A pointer to the row's column, so one loop can read both languages from the same row.
    std::string data::Lan::*text;
};
constexpr Language kLanguages[] = {{"English", &data::Lan::en}, {"Chinese", &data::Lan::zh}};

// "/Root/Panel/Title", as the layout loader names an element: the screen it is built under is no step.
std::string ElementPath(const rt::Object& element) {
    std::string path;
    // The walk stops at the object without a parent and leaves its name out: Screen > Root > Title
    // gives "/Root/Title".
    for (const rt::Object* step = &element; step->Parent(); step = step->Parent()) path = "/" + step->Name() + path;
    return path;
}

// Rounded to whole units for reading, so a narrow overflow can show two equal sizes: 100.4 needed
// in 99.8 is reported, yet both print as 100.
std::string SizeText(rt::Vec2 size) { return fmt::format("{:.0f} × {:.0f}", size.x, size.y); }

// Keeps references to the tables and the problem list, so both must outlive it. One checker serves
// the whole run and appends to that list in the order the labels are visited.
class LabelChecker {
public:
    LabelChecker(const ConfigTables& tables, std::vector<std::string>& problems)
        : tables_(tables), problems_(problems) {}

    void Check(const std::string& layoutName, const rt::Text& label) {
        // A label laid out with plain text is passed over here; if code later puts a key into it,
        // kCodeShownTexts has to name it.
        if (IsLanguageKey(label.GetText())) CheckKey(layoutName, label, label.GetText());
    }

    void CheckKey(const std::string& layoutName, const rt::Text& label, std::string_view key) {
        const auto found = tables_.lanDic.find(key);
        if (found == tables_.lanDic.end()) {
            Report(layoutName, label, fmt::format("language key '{}' has no row in lan.csv", key));
            // Without a row there is no text to measure, so a missing key gives one problem and
            // not one per language.
            return;
        }
        for (const Language& language : kLanguages) {
            const std::string& text = found->second.*language.text;
            if (text.empty()) {
                Report(layoutName, label, fmt::format("language key '{}' has no {} text", key, language.name));
                // Only this language is skipped; the other is still checked, so one key can give
                // two problems for the same label.
                continue;
            }
            CheckFit(layoutName, label, key, language, FillInValue(text, kSampleValue));
        }
    }

private:
    // At the reference size a canvas unit is one pixel.
    void CheckFit(const std::string& layoutName, const rt::Text& label, std::string_view key,
                  const Language& language, const std::string& text) {
        const rt::Vec2 room = label.GetRectTransform().Size();
        const rt::Vec2 needed = rt::LayOutText(fonts_, label.StyleAt(1), text).size;
        // Width and height must both fit. In a label 200 wide, a text of 200.5 passes and one of
        // 200.6 is reported.
        if (needed.x <= room.x + kFitSlack && needed.y <= room.y + kFitSlack) return;
        Report(layoutName, label,
               fmt::format("the {} text of '{}' needs {} and overflows its label of {}", language.name, key,
                           SizeText(needed), SizeText(room)));
    }

    void Report(const std::string& layoutName, const rt::Text& label, const std::string& message) {
        problems_.push_back(fmt::format("{}: {}: {}", layoutName, ElementPath(label.GetObject()), message));
    }

    const ConfigTables& tables_;
    std::vector<std::string>& problems_;
    rt::FontLibrary fonts_;
};

// Keys the screens' code puts into a label in place of the text it was laid out with.
struct CodeShownText {
    std::string_view layout;
    // The path starts below the root, whose own name is not part of it.
    std::string_view label;  // from the layout's root
    std::string_view key;
};
// A label that can show several texts has one row for each key, since each text must fit by
// itself. The layout name is compared as a whole string, so it must be spelled as LayoutNames
// gives it, with the "ui/" folder and the extension.
constexpr CodeShownText kCodeShownTexts[] = {
    {"ui/top_tip.json", "Text", lan::kNoMorePort},
    {"ui/top_tip.json", "Text", lan::kNoMoreGold},
    {"ui/top_tip.json", "Text", lan::kNoMoreDiamond},
    {"ui/top_tip.json", "Text", lan::kNoMoreGas},
    {"ui/top_tip.json", "Text", lan::kSpeedX2Full},
    {"ui/top_tip.json", "Text", lan::kFirstPayThanks},
    {"ui/top_tip.json", "Text", lan::kNextMultiple},
    {"ui/tutorial.json", "TapAndHold/Words", lan::kTapAndHoldFirst},
    {"ui/tutorial.json", "TapAndHold/Words", lan::kTapAndHold},
    {"ui/tutorial.json", "Hold/Words", lan::kHold},
    {"ui/tutorial.json", "Release/Words", lan::kReleaseFirst},
    {"ui/tutorial.json", "Release/Words", lan::kRelease},
    {"ui/daily_rewards_popup.json", "root/Claim/Text", lan::kDailyClaim},
    {"ui/daily_rewards_popup.json", "root/Claim/Text", lan::kDailyNextIn},
    {"ui/mission_button.json", "Claim/Text", lan::kMissionClaim},
    {"ui/mission_button.json", "Claim/Text", lan::kMissionUnlockMultiplayer},
    {"ui/mission_button.json", "Explanation", lan::kMissionCollectRubies},
    {"ui/end_race_panel.json", "Failed/Tips", lan::kRaceTipWrecked},
    {"ui/end_race_panel.json", "Failed/Tips", lan::kRaceTipBeaten},
    {"ui/home_panel.json", "Problem", lan::kLevelNotNumber},
    {"ui/home_panel.json", "Problem", lan::kLevelMissing},
    {"ui/home_panel.json", "Problem", lan::kCarMissing},
    {"ui/home_panel.json", "ModeButton/TapToSwitch", lan::kModeTapToSwitch},
    {"ui/home_panel.json", "ModeButton/TapToSwitch", lan::kModeLocked},
    {"ui/home_panel.json", "ModeButton/Versus/Rank", lan::kModeRank},
    {"ui/main_panel.json", "Platform/ModeButton/TapToSwitch", lan::kModeTapToSwitch},
    {"ui/main_panel.json", "Platform/ModeButton/TapToSwitch", lan::kModeLocked},
    {"ui/main_panel.json", "Platform/ModeButton/Versus/Rank", lan::kModeRank},
    {"ui/shop_panel.json", "root/Center/First/Buy/Price", lan::kHasFirstPay},
};

void CheckCodeShownTexts(const std::string& layoutName, const rt::Object& root, LabelChecker& checker,
                         std::vector<std::string>& problems) {
    for (const CodeShownText& shown : kCodeShownTexts) {
        if (shown.layout != layoutName) continue;
        const rt::Object* element = root.Find(shown.label);
        const rt::Text* label = element ? element->GetComponent<rt::Text>() : nullptr;
        // A missing element and an element without a text component end in the same problem, so
        // renaming a label in a layout shows up here.
        if (label) {
            checker.CheckKey(layoutName, *label, shown.key);
        } else {
            // The path is put together by hand because there may be no object for ElementPath to
            // climb from.
            problems.push_back(fmt::format("{}: /{}/{}: no label here to show the game's key '{}'", layoutName,
                                           root.Name(), shown.label, shown.key));
        }
    }
}

// The layouts' asset names, sorted so that the report reads the same on every machine.
std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = rt::Assets::Root() / "ui";
    std::error_code noFolderMeansNoLayouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolderMeansNoLayouts)) {
        if (entry.path().extension() != ".json") continue;
        // Relative to the asset root and with forward slashes on every platform, as in
        // "ui/top_tip.json", which is the form kCodeShownTexts is matched against.
        names.push_back(std::filesystem::relative(entry.path(), rt::Assets::Root()).generic_string());
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace

std::vector<std::string> CheckLayoutTexts(const ConfigTables& tables) {
    std::vector<std::string> problems;
    LabelChecker checker(tables, problems);
    for (const std::string& name : LayoutNames()) {
        const rt::Template layout = rt::LoadLayout(name);
        if (!layout) continue;  // the loader has said why
        // On a screen of the reference size, whatever size the running program thinks the screen is:
        // a canvas root fits that screen, and any other root lies under a rect of its size.
        rt::World world;
        // The world lasts for one pass of the loop, so no object or label pointer from it may be
        // kept; the problems hold only text.
        rt::Object& screen = world.CreateObject("Screen");
        screen.AddComponent<rt::RectTransform>().SetSizeDelta(rt::kReferenceScreen);
        const rt::Object& root = world.Instantiate(layout, &screen);
        std::vector<rt::Canvas*> canvases;
        screen.GetComponentsInChildren(canvases, true);
        // Canvases are fitted before any label is checked, because CheckFit reads the labels' rect
        // sizes.
        for (rt::Canvas* canvas : canvases) canvas->FitTo(rt::kReferenceScreen);
        std::vector<rt::Text*> labels;
        screen.GetComponentsInChildren(labels, true);
        for (const rt::Text* label : labels) checker.Check(name, *label);
        // Takes the layout's root and not the screen, since the listed paths start there.
        CheckCodeShownTexts(name, root, checker, problems);
    }
    return problems;
}
