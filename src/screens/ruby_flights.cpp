/*
 * Pays ruby awards and stages their flight to a counter. FlyRubies changes the balance and then
 * hands the show to FlyTo, while ShowPaidRubiesFlying goes to FlyTo directly. Both depend on
 * bookkeeping in the counter: HoldBack takes the rubies still in the air off what it shows, and
 * Land gives them back as icons arrive. Set up the flight layer with EnsureRubyFlights before
 * AddRubyCounter, since a counter signs up for landings only if the layer exists by then.
 */
#include "screens/ruby_flights.hpp"

#include <algorithm>
#include <numeric>

#include "data/base_user_data_manager.hpp"
#include "data/currency.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "screens/gem.hpp"
#include "screens/gem_flow_handler.hpp"
#include "screens/ruby_shares.hpp"

namespace {

constexpr float kIconSize = 72;
/// One award's icons at most: a second award meanwhile sprays fewer.
constexpr int kPooledIcons = static_cast<int>(kMostRubyIcons);

rt::Template GemTemplate() {
    return {"Gem", [](rt::World& world) -> rt::Object& {
                rt::Object& root = world.CreateObject("Gem");
                rt::RectTransform::Of(root).SetSizeDelta({kIconSize, kIconSize});
                auto& picture = root.AddComponent<rt::Image>();
                picture.SetSprite(rt::LoadSprite("sprites/ui/ruby.svg"));
                picture.SetPreserveAspect(true);
                picture.SetRaycastTarget(false);
                root.AddComponent<Gem>();
                return root;
            }};
}

Quorvane::ObjectPooler& Pooler(rt::World& world) {
    if (auto* pooler = world.FindObjectOfType<Quorvane::ObjectPooler>(true)) return *pooler;
    return world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
}

// The shown counter drawn on top: the race HUD's over the yard's.
Currency* ShownCounter(rt::World& world) {
    Currency* shown = nullptr;
    int shownOrder = 0;
    for (Currency* counter : world.FindObjectsOfType<Currency>()) {
        // FlyTo dereferences the icon unchecked, so a counter without one must not be picked.
        if (!counter->rubyIconTransform) continue;
        const auto* canvas = counter->GetObject().GetComponentInParent<rt::Canvas>();
        const int order = canvas ? canvas->SortingOrder() : 0;
        // Strictly greater, so on equal sorting orders the first counter found stays; a counter
        // outside a canvas counts as order 0.
        if (!shown || order > shownOrder) {
            shown = counter;
            shownOrder = order;
        }
    }
    return shown;
}

void FlyTo(Currency& counter, int rubies, const rt::Object& from) {
    GemFlowHandler* flights = GemFlowHandler::Instance();
    if (!flights) return;
    const std::vector<double> shares = flights->SpawnRubyFlowDistorted(
        rubies, RubyShares::RubiesPerIcon(rubies), kMostRubyIcons, from, *counter.rubyIconTransform);
    // Sums the whole steps the counter will add, not the raw shares, so the hold runs out with the
    // last icon. By RubyShares, 155 rubies over 10 icons make five shares of 16.5 and five of
    // 15.5: the shares add up to 160, the steps of 16 and 15 to 155.
    const double flying = std::accumulate(shares.begin(), shares.end(), 0.0, [](double sum, double share) {
        return sum + RubyShares::CounterStep(share);
    });
    counter.HoldBack(flying);
}

}  // namespace

GemFlowHandler* EnsureRubyFlights(rt::World& world) {
    if (auto* existing = world.FindObjectOfType<GemFlowHandler>(true)) return existing;
    const rt::Template layout = rt::LoadLayout("ui/ruby_flights.json");
    if (!layout) return nullptr;
    // Reached only when no flight layer was found, so a repeated call does not add the icons to
    // the pool list twice.
    Pooler(world).ItemsToPool.push_back(Quorvane::ObjectPoolItem::Of<Gem>(GemTemplate(), kPooledIcons));
    return &world.Instantiate(layout).AddComponent<GemFlowHandler>();
}

Currency* AddRubyCounter(rt::Object& balance) {
    rt::Object* icon = balance.Find("Icon");
    rt::Object* label = balance.Find("Text");
    rt::Text* text = label ? label->GetComponent<rt::Text>() : nullptr;
    if (!icon || !text) {
        rt::Log::Error("AddRubyCounter: " + balance.Name() + " has no Icon and Text to show rubies on");
        return nullptr;
    }
    auto& counter = balance.AddComponent<Currency>();
    counter.valueText = text;
    counter.rubyIconTransform = icon;
    if (GemFlowHandler* flights = GemFlowHandler::Instance()) {
        flights->AddOnRubyReach(counter, [&counter](double share) { counter.Land(RubyShares::CounterStep(share)); });
    }
    return &counter;
}

bool FlyRubies(int rubies, const rt::Object& from) {
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    if (rubies <= 0 || !profile) {
        if (!profile) rt::Log::Error("FlyRubies: no profile in the scene to pay the rubies to");
        return false;
    }
    // The counter holds the flying rubies back before the balance shows them.
    Currency* counter = ShownCounter(from.GetWorld());
    const double before = profile->Currency();
    if (counter) counter->HoldBack(rubies);
    profile->SetCurrency(before + rubies);
    // Flushed before the icons start, so the award does not wait for the flight to reach the disk.
    if (rt::SettingsStore* store = rt::SettingsStore::Current()) store->Flush();
    if (counter) {
        // FlyTo adds its own hold for the icons, so for a moment both holds count. With no flight
        // layer it adds none, and the Land below lets the counter show the full award at once.
        FlyTo(*counter, rubies, from);
        counter->Land(rubies);  // the award's hold gives way to the icons actually flying
    }
    return true;
}

void ShowPaidRubiesFlying(int rubies, const rt::Object& from) {
    if (rubies <= 0) return;
    if (Currency* counter = ShownCounter(from.GetWorld())) FlyTo(*counter, rubies, from);
}
