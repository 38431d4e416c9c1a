/*
 * Turns a car's touch into a collected pickup: the trigger handler finds the car, Collect lets the
 * first touch through, the burst plays, and the player's car is paid if there is a GameManager.
 * The collected_ flag and the trigger's enabled state change together, and Init sets both back for
 * the next use. The tweens alter scale, position and alpha, which CleanUp has to undo.
 */
#include "race/gem_item.hpp"

#include <fmt/format.h>

#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "platform/system/settings_store.hpp"
#include "progression/missions_manager.hpp"
#include "race/car.hpp"
#include "race/game_manager.hpp"
#include "road/road_tags.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kBurstTween = "Collect";
constexpr std::string_view kFadeTween = "CollectFade";
constexpr std::string_view kRiseTween = "CollectRise";
constexpr std::string_view kAmountFadeTween = "CollectAmountFade";

rt::Color WithAlpha(rt::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void GemItem::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& touching = other.GetObject();
    if (!touching.CompareTag(road_tags::kCar)) return;
    // The tag sits on the touching object, while the Car may be on one of its parents.
    if (const Car* car = touching.GetComponentInParent<Car>()) Collect(*car);
}

void GemItem::Collect(const Car& car) {
    // Several colliders of one car (or two cars) may touch it in one step.
    if (collected_) return;
    // Stays set until Init, so a touch already on its way when the trigger is switched off finds
    // the pickup taken.
    collected_ = true;
    if (trigger) trigger->SetEnabled(false);
    PlayCollect();
    // Outside a race (the drive mode) nobody is paid.
    if (GameManager* game = GameManager::Instance(); game && car.IsPlayer()) PayPlayer(*game);
}

void GemItem::PayPlayer(GameManager& game) {
    const int amount = kRubiesPerPickup;
    ShowAmount(amount);
    if (MissionsManager* missions = MissionsManager::Instance()) {
        missions->EventReport(MissionsType::RubiesCollected, amount);
    }
    // The ruby and the mission report both have to come before the flush below, or it would save
    // without them.
    SoundManager::PlaySound(AudioTypes::GemCollect);
    game.PickUpRubies(amount);
    // The ruby and the mission's progress share the settings file: one flush keeps both.
    if (rt::SettingsStore* store = rt::SettingsStore::Current()) store->Flush();
}

void GemItem::PlayCollect() {
    if (!icon) return;
    rt::Object& burst = icon->GetObject();
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // Growth and fade share one duration, so the icon reaches 1.8 times its size just as it turns
    // invisible.
    const float full = kBurstScale;
    tweens.ScaleTo(burst, {full, full, 1}, kBurstSeconds, {.name = std::string(kBurstTween), .ease = rt::Ease::EaseOutBack});
    // The colour is read once at the start; each step changes only its alpha.
    const rt::Color color = icon->GetColor();
    tweens.ValueTo(burst, color.a, 0, kBurstSeconds,
                   [sprite = rt::Ref<rt::SpriteRenderer>(icon), color](float alpha) {
                       if (sprite) sprite->SetColor(WithAlpha(color, alpha));
                   },
                   {.name = std::string(kFadeTween), .ease = rt::Ease::EaseInSine});
}

void GemItem::ShowAmount(int amount) {
    if (!collectedAmount) return;
    rt::Object& label = collectedAmount->GetObject();
    collectedAmount->SetText(fmt::format("+{0}", amount));
    label.SetActive(true);
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // The rise is relative to where the label stands now, so it relies on CleanUp having put it
    // back at its origin. Otherwise each reuse would start 1.4 higher.
    tweens.MoveToLocal(label, label.LocalPosition() + rt::Vec3{0, kAmountRise, 0}, kAmountSeconds,
                       {.name = std::string(kRiseTween), .ease = rt::Ease::EaseOutCubic});
    const rt::Color color = collectedAmount->GetColor();
    tweens.ValueTo(label, 1, 0, kAmountSeconds,
                   [text = rt::Ref<rt::WorldText>(collectedAmount), color](float alpha) {
                       if (text) text->SetColor(WithAlpha(color, alpha));
                   },
                   {.name = std::string(kAmountFadeTween), .ease = rt::Ease::EaseInQuad});
}

void GemItem::SetSortingLayer(std::string_view layerName) {
    if (icon) icon->SetSortingLayerName(layerName);
    if (collectedAmount) collectedAmount->SetSortingLayerName(layerName);
}

void GemItem::Init() {
    collected_ = false;
    if (trigger) trigger->SetEnabled(true);
}

void GemItem::CleanUp() {
    // The tweens are stopped before anything is reset, since one still running would write its own
    // scale, position or alpha over the restored values.
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    if (icon) {
        tweens.StopAll(icon->GetObject());
        icon->GetObject().SetLocalScale(rt::Vec3::One());
        icon->SetColor(WithAlpha(icon->GetColor(), 1));
    }
    if (collectedAmount) {
        rt::Object& label = collectedAmount->GetObject();
        tweens.StopAll(label);
        label.SetLocalPosition({});
        // Hidden until ShowAmount activates it again, so a pickup nobody has been paid for shows
        // no amount.
        label.SetActive(false);
        collectedAmount->SetColor(WithAlpha(collectedAmount->GetColor(), 1));
    }
}
