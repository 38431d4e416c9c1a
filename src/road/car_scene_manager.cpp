/*
 * Puts one theme's sprites on the ground and on the road segments. Refresh takes a theme number
 * counted from 1, stores it, swaps the ground picture and dresses the segments found in the object
 * pool. Dress does the work for one segment: it turns the stored number into a list index, picks
 * the sprites by road type or object name, and hands them to Show. The lists must be filled, as
 * LoadGameThemes does, before Refresh accepts a number.
 */
#include "road/car_scene_manager.hpp"

#include <string>
#include <string_view>

#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "road/road_object.hpp"
#include "road/road_types.hpp"
#include "road/segment_parts.hpp"

namespace {

constexpr int kGameThemeCount = 3;

// An entry of a theme list the theme may lack: the list can be shorter than bgList.
const rt::SpriteRef* Entry(const std::vector<rt::SpriteRef>& list, std::size_t theme) {
    return theme < list.size() ? &list[theme] : nullptr;
}

// A missing sprite, holder or renderer leaves the old picture in place, so a piece the new theme
// has no art for keeps the look it had.
void Show(const rt::Object& segment, std::string_view holder, const rt::SpriteRef* art) {
    if (!art || !*art) return;
    rt::Object* child = segment.Find(holder);
    rt::SpriteRenderer* picture = child ? child->GetComponent<rt::SpriteRenderer>() : nullptr;
    if (picture) picture->SetSprite(*art);
}

bool IsStraightKind(RoadTypes type) { return type == RoadTypes::Straight || type == RoadTypes::Finish; }

bool NameHas(const rt::Object& object, std::string_view part) {
    return object.Name().find(part) != std::string::npos;
}

}  // namespace

void CarSceneManager::Refresh(int newSceneType) {
    // The size of bgList is the upper bound: with 3 grounds loaded, 0 and 4 do nothing. Asking for
    // the theme already shown skips the walk over the pool.
    if (newSceneType <= 0 || newSceneType > static_cast<int>(bgList.size()) || newSceneType == sceneType) return;
    // Stored before the dressing starts, because Dress reads the theme from here.
    sceneType = newSceneType;
    if (bg) bg->SetSprite(bgList[static_cast<std::size_t>(sceneType - 1)]);
    DressAllSegments();
}

// Every copy the pool holds, in use or free: the segments of the road are all pooled.
void CarSceneManager::DressAllSegments() const {
    const Quorvane::ObjectPooler* pool = Quorvane::ObjectPooler::Instance();
    if (!pool) return;
    for (const rt::Ref<Quorvane::PoolableObject>& copy : pool->PooledObjects) {
        if (!copy) continue;
        // Pooled copies of other kinds, such as scenery pieces, carry no RoadObject and are passed
        // over.
        if (RoadObject* road = copy->GetObject().GetComponent<RoadObject>()) Dress(*road);
    }
}

void CarSceneManager::Dress(RoadObject& road) const {
    if (sceneType <= 0) return;
    const auto theme = static_cast<std::size_t>(sceneType - 1);
    const rt::Object& segment = road.GetObject();
    const RoadTypes type = road.GetRoadType();
    if (IsStraightKind(type)) {
        // A scaler counts as a straight, with a surface of its own.
        Show(segment, "straight-road", Entry(straightList, theme));
        Show(segment, "scaler-road", Entry(scalerList, theme));
    } else if (NameHas(segment, "Road-Turn")) {
        // The names "Road-Full-Turn" and "Road-Back-Turn" do not contain "Road-Turn", so this test
        // does not swallow them.
        Show(segment, "right-road", Entry(turnList, theme));
    } else if (NameHas(segment, "Road-Full-Turn") && theme < fullTurnList.size()) {
        // The list is indexed directly here, not through Entry, so the size test in the condition
        // is what keeps the index in range.
        Show(segment, "full-turn1", &fullTurnList[theme].firstHalf);
        Show(segment, "full-turn2", &fullTurnList[theme].secondHalf);
    } else if (NameHas(segment, "Road-Back-Turn") && theme < backTurnList.size()) {
        const BackTurnLook& look = backTurnList[theme];
        Show(segment, "enter-leg", &look.enterLeg);
        Show(segment, "loop", &look.loop);
        Show(segment, "exit-leg", &look.exitLeg);
        Show(segment, "EnterRoad", &look.crossingUnder);
        Show(segment, "ExitRoad", &look.crossingOver);
    }
}

void CarSceneManager::LoadGameThemes() {
    // Each pass appends one entry to every list, which keeps them in step; run it on empty lists,
    // or the themes are added again under higher numbers.
    for (int theme = 1; theme <= kGameThemeCount; ++theme) {
        const auto art = [theme](std::string_view piece) { return rt::LoadSprite(segment_parts::ThemeArt(theme, piece)); };
        bgList.push_back(rt::LoadSprite("sprites/road/ground" + std::to_string(theme) + ".svg"));
        straightList.push_back(art("straight"));
        turnList.push_back(art("half_turn"));
        fullTurnList.push_back({art("full_turn1"), art("full_turn2")});
        scalerList.push_back(art("scaler"));
        backTurnList.push_back({art("back_turn_entry"), art("back_turn_loop"), art("back_turn_exit"),
                                art("crossing_under"), art("crossing_over")});
    }
}
