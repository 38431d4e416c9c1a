#pragma once
// A ruby pickup on the road. Any car that drives through it takes it off the
// road (it bursts and fades); only the player's car is paid: the ruby goes to
// the player's balance (saved at once), a "+1" rises from the spot, the
// pickup sound plays and the missions hear of it. A computer driver's touch
// pays nobody. A pickup pays once, however many of a car's colliders touch it.
//
// Its trigger is a sensor: a race runs the same with or without pickups.

#include <string_view>

#include "foundation/poolable_object.hpp"

namespace rt {
class Collider2D;
class SpriteRenderer;
class WorldText;
}  // namespace rt

class Car;
class GameManager;

class GemItem : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "GemItem"; }
    /// The game sells no subscription, which would double it.
    static constexpr int kRubiesPerPickup = 1;
    static constexpr float kBurstScale = 1.8f;
    static constexpr float kBurstSeconds = 0.35f;
    static constexpr float kAmountRise = 1.4f;
    static constexpr float kAmountSeconds = 0.9f;

    // Parts of its own tree, set by its template.
    rt::SpriteRenderer* icon = nullptr;
    /// "+1" over the spot, shown once the player is paid.
    rt::WorldText* collectedAmount = nullptr;
    rt::Collider2D* trigger = nullptr;

    bool IsCollected() const { return collected_; }
    /// Takes the pickup off the road; pays the player when `car` is the player's.
    void Collect(const Car& car);
    /// Draws it on the road level of that name.
    void SetSortingLayer(std::string_view layerName);

    void Init() override;
    void CleanUp() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;

private:
    void PayPlayer(GameManager& game);
    void PlayCollect();
    void ShowAmount(int amount);

    bool collected_ = false;
};
