#include "data/layout_text_check.hpp"

#include "data/lan_text.hpp"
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
    std::string data::Lan::*text;
};
constexpr Language kLanguages[] = {{"English", &data::Lan::en}, {"Chinese", &data::Lan::zh}};

// "/Root/Panel/Title", as the layout loader names an element: the screen it is built under is no step.
std::string ElementPath(const rt::Object& element) {
    std::string path;
    for (const rt::Object* step = &element; step->Parent(); step = step->Parent()) path = "/" + step->Name() + path;
    return path;
}

std::string SizeText(rt::Vec2 size) { return fmt::format("{:.0f} × {:.0f}", size.x, size.y); }

class LabelChecker {
public:
    LabelChecker(const ConfigTables& tables, std::vector<std::string>& problems)
        : tables_(tables), problems_(problems) {}

    void Check(const std::string& layoutName, const rt::Text& label) {
        const std::string& key = label.GetText();
        if (!IsLanguageKey(key)) return;
        const auto found = tables_.lanDic.find(key);
        if (found == tables_.lanDic.end()) {
            Report(layoutName, label, fmt::format("language key '{}' has no row in lan.csv", key));
            return;
        }
        for (const Language& language : kLanguages) {
            const std::string& text = found->second.*language.text;
            if (text.empty()) {
                Report(layoutName, label, fmt::format("language key '{}' has no {} text", key, language.name));
                continue;
            }
            CheckFit(layoutName, label, key, language, FillInValue(text, kSampleValue));
        }
    }

private:
    // At the reference size a canvas unit is one pixel.
    void CheckFit(const std::string& layoutName, const rt::Text& label, const std::string& key,
                  const Language& language, const std::string& text) {
        const rt::Vec2 room = label.GetRectTransform().Size();
        const rt::Vec2 needed = rt::LayOutText(fonts_, label.StyleAt(1), text).size;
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

// The layouts' asset names, sorted so that the report reads the same on every machine.
std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = rt::Assets::Root() / "ui";
    std::error_code noFolderMeansNoLayouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolderMeansNoLayouts)) {
        if (entry.path().extension() != ".json") continue;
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
        rt::Object& screen = world.CreateObject("Screen");
        screen.AddComponent<rt::RectTransform>().SetSizeDelta(rt::kReferenceScreen);
        world.Instantiate(layout, &screen);
        std::vector<rt::Canvas*> canvases;
        screen.GetComponentsInChildren(canvases, true);
        for (rt::Canvas* canvas : canvases) canvas->FitTo(rt::kReferenceScreen);
        std::vector<rt::Text*> labels;
        screen.GetComponentsInChildren(labels, true);
        for (const rt::Text* label : labels) checker.Check(name, *label);
    }
    return problems;
}
