/*
 * Builds the race HUD's object tree and connects it: the canvas comes from one layout, the ranking
 * rows from another, and the handlers receive pointers to the parts they draw in. Both layouts are
 * loaded before anything is created, so an unreadable one gives an empty RaceHud. A layout that
 * reads but lacks a part fetched through Part throws instead, while a missing ruby counter is
 * simply left out. Both panel handlers keep a pointer to the road, which must outlive their use of
 * it.
 */
#include "screens/race_hud.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "data/currency.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/core/world.hpp"
#include "road/road_creator.hpp"
#include "screens/level_panel_handler.hpp"
#include "screens/racing_panel_handler.hpp"
#include "screens/ranking_indicator_handler.hpp"
#include "screens/ruby_flights.hpp"

namespace {

// Between one row of the ranking list and the next, in canvas units.
constexpr float kRowGap = 4;

// A part the layout files promise; a missing one is a broken layout.
template <class T>
T& Part(const rt::Object& root, std::string_view path) {
    // A missing object and an object without the wanted component end in the same exception, which
    // names the type and the path to look for in the layout.
    rt::Object* object = root.Find(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) throw std::logic_error(fmt::format("race HUD: no {} at {}", typeid(T).name(), path));
    return *part;
}

LevelPanelHandler& AddLevelPanel(const rt::Object& hud, const RoadCreator& road) {
    rt::Object& panel = *hud.Find("LevelPanel");
    auto& handler = panel.AddComponent<LevelPanelHandler>();
    handler.startText = &Part<rt::Text>(panel, "StartBadge/Start");
    handler.endText = &Part<rt::Text>(panel, "EndBadge/End");
    handler.progressImage = &Part<rt::Image>(panel, "Bar/Fill");
    handler.roadCreator = &road;
    return handler;
}

RankingIndicatorHandler& AddRow(rt::World& world, const rt::Template& rowLayout, rt::Object& list, int index) {
    rt::Object& row = world.Instantiate(rowLayout, &list);
    // Names count from 1, so index 0 becomes Row1.
    row.SetName(fmt::format("Row{}", index + 1));
    rt::RectTransform& rect = rt::RectTransform::Of(row);
    // Rows are stacked downward from the first: with a SizeDelta().y of 40, index 2 sits at -(40 +
    // 4) * 2 = -88.
    rect.SetAnchoredPosition({0, -(rect.SizeDelta().y + kRowGap) * static_cast<float>(index)});
    auto& handler = row.AddComponent<RankingIndicatorHandler>();
    handler.rankingText = &Part<rt::Text>(row, "Rank");
    handler.carIcon = &Part<rt::Image>(row, "Icon");
    handler.progressImage = &Part<rt::Image>(row, "Bar/Fill");
    // Taken from the row's own object and not through Part, so a row without an image there leaves
    // this null and does not throw.
    handler.backing = row.GetComponent<rt::Image>();
    return handler;
}

RacingPanelHandler& AddRacingPanel(rt::World& world, const rt::Object& hud, const rt::Template& rowLayout,
                                   const RoadCreator& road) {
    rt::Object& panel = *hud.Find("RacingPanel");
    // The rows go in before the handler, which hides the panel as it wakes.
    std::vector<RankingIndicatorHandler*> rows;
    // The number of rows is fixed here, however many cars race; UpdateRanks hides the ones it has
    // no car for.
    for (int i = 0; i < RacingPanelHandler::kShownCarCount; ++i) rows.push_back(&AddRow(world, rowLayout, panel, i));
    auto& handler = panel.AddComponent<RacingPanelHandler>();
    handler.indicatorHandlers = std::move(rows);
    handler.roadCreator = &road;
    return handler;
}

}  // namespace

RaceHud BuildRaceHud(rt::World& world, const RoadCreator& road) {
    const rt::Template layout = rt::LoadLayout("ui/race_hud.json");
    const rt::Template rowLayout = rt::LoadLayout("ui/race_hud_row.json");
    if (!layout || !rowLayout) return {};
    rt::Object& hud = world.Instantiate(layout);
    RaceHud built;
    built.root = &hud;
    built.levelBar = &AddLevelPanel(hud, road);
    built.racingBar = &AddRacingPanel(world, hud, rowLayout, road);
    if (rt::Object* rubies = hud.Find("Ruby")) built.rubyCounter = rt::Ref<Currency>(AddRubyCounter(*rubies));
    return built;
}
