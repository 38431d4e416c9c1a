// The ruby pickup on the road: which car's touch pays the player, and that a
// pickup pays once however many colliders touch it.
#include "race/gem_item.hpp"

#include <gtest/gtest.h>

#include "data/base_user_data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/world_text.hpp"
#include "progression/missions_manager.hpp"
#include "race/game_manager.hpp"
#include "race/game_settings.hpp"
#include "road/segment_templates.hpp"
#include "services/sound_manager.hpp"
#include "services/sound_pool_rows.hpp"
#include "support/race_test_world.hpp"
#include "support/sounds_heard.hpp"

namespace race_test {
namespace {

// Each test builds a fresh world whose pool holds the sound rows plus pickup rows, adds the
// managers a pickup reports to, and notes the player's balance. A test then takes a pickup from
// that pool, brings cars to it, and compares balance, mission progress, sounds and the shown
// amount with what they were before. Touches arrive by physics, by a direct trigger call or by a
// direct Collect, depending on how much of the path the test is about.
std::vector<Quorvane::ObjectPoolItem> PickupRows() {
    std::vector<Quorvane::ObjectPoolItem> rows = SoundPoolRows();
    rows.push_back(Quorvane::ObjectPoolItem::Of<GemItem>(GemItemTemplate(), 2));
    return rows;
}

class GemItemTest : public RaceTest {
protected:
    GemItemTest() : RaceTest(PickupRows()) {
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        rt::testing::SoundsHeard::Of(world);
        world.CreateObject("SoundManager").AddComponent<SoundManager>();
        world.CreateObject("MissionsManager").AddComponent<MissionsManager>();
        auto& settings = world.CreateObject("GameSettings").AddComponent<GameSettings>();
        game = &world.CreateObject("GameManager").AddComponent<GameManager>();
        game->GameSettings = &settings;
        RaceHost::Install(host);  // the cars report to the test's host, not to the game flow
        Frames(1);
        // Read after the managers have had their first frame, so Paid() counts only what the test
        // body adds, whatever the profile already held.
        startBalance = profile->Currency();
    }

    /// A pickup on the lower road level at `at`.
    GemItem& Pickup(rt::Vec2 at = {}) {
        // The result is dereferenced at once, so a test relies on the pool having a copy to give.
        GemItem& gem = *pooler->GetPooledObject<GemItem>();
        gem.GetObject().SetPosition({at, 0});
        gem.GetObject().SetLayer(rt::Physics2D::Of(world).Layers().IndexOf(race_layers::kRoad));
        return gem;
    }
    double Paid() const { return profile->Currency() - startBalance; }
    int MissionProgress() { return MissionsManager::Instance()->GetCurrentActiveMission()->CurrentValue(); }
    static bool AmountShown(const GemItem& gem) { return gem.collectedAmount->GetObject().ActiveSelf(); }
    int PickupSounds() { return rt::testing::SoundsHeard::Of(world).Count(AudioTypes::GemCollect); }

    GameManager* game = nullptr;
    double startBalance = 0;
};

TEST_F(GemItemTest, OnlyThePlayersCarIsPaidThoughAnyCarTakesThePickup) {
    struct Case {
        const char* name;
        bool player;
        int paid;
    };
    for (const Case& c : {Case{"player", true, GemItem::kRubiesPerPickup}, Case{"computer driver", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one world, so each measures from its own readings. After the player's
        // case Paid() would stay at one pickup's worth, and the 0 expected for the computer driver
        // would fail.
        const double before = profile->Currency();
        const int progressBefore = MissionProgress();
        const int soundsBefore = PickupSounds();
        // This is the one test here that leaves the touch to the physics step; the others call the
        // pickup's own methods.
        GemItem& gem = Pickup({0, 0.2f});
        Car& car = TakeCar(c.player);
        Frames(3);  // the car stands on the pickup: its trigger notices it
        EXPECT_TRUE(gem.IsCollected()) << "either car takes it off the road";
        EXPECT_EQ(profile->Currency() - before, c.paid);
        EXPECT_EQ(MissionProgress() - progressBefore, c.paid) << "the missions hear of what was paid";
        EXPECT_EQ(PickupSounds() - soundsBefore, c.player ? 1 : 0);
        EXPECT_EQ(AmountShown(gem), c.player);
        if (c.player) {
            EXPECT_EQ(gem.collectedAmount->Text(), "+1");
            // The stored value is text, and the cast to int keeps std::to_string from writing
            // decimals: a balance of 4 must be stored as "5", not "5.000000".
            EXPECT_EQ(sandbox_.Store().GetString(BaseUserDataManager::CurrencyKey), std::to_string(int(before) + 1))
                << "the ruby is in the settings at once";
        }
        // Without this the first car would still be in the world when the next pickup is laid at
        // the same spot, and could take it ahead of the computer driver.
        car.Deactivate();
        gem.Deactivate();
    }
}

TEST_F(GemItemTest, APickupPaysOnceWhateverTouchesItAgain) {
    // The pickup and the cars stand far apart, so the only touches are those the loop below makes.
    GemItem& gem = Pickup({50, 50});
    Car& player = TakeCar(true, {-50, -50});
    Car& rival = TakeCar(false, {-60, -60});
    Frames(1);
    std::vector<rt::Collider2D*> colliders;
    // The player's colliders must lead the list: the first toucher takes the pickup, and a rival
    // in front would leave nothing to pay.
    player.GetObject().GetComponentsInChildren(colliders);
    rival.GetObject().GetComponentsInChildren(colliders);
    std::erase_if(colliders, [](const rt::Collider2D* collider) { return !collider->GetObject().CompareTag("Car"); });
    ASSERT_GE(colliders.size(), 2u);
    // Player and rival [p, r] become [p, p, r], so the repeat follows the touch that paid. The
    // size check above makes begin() + 1 valid.
    colliders.insert(colliders.begin() + 1, colliders.front());  // one collider reported twice in a step
    for (rt::Collider2D* collider : colliders) gem.OnTriggerEnter2D(*collider);
    Frames(1);
    EXPECT_EQ(Paid(), GemItem::kRubiesPerPickup);
    // No earlier reading is subtracted here, so this also relies on the new world's mission
    // starting at 0.
    EXPECT_EQ(MissionProgress(), GemItem::kRubiesPerPickup);
    EXPECT_EQ(PickupSounds(), 1);
}

TEST_F(GemItemTest, TheFirstToTouchItTakesItAComputerDriverAheadLeavesNothing) {
    GemItem& gem = Pickup({50, 50});
    Car& rival = TakeCar(false, {-60, -60});
    Car& player = TakeCar(true, {-50, -50});
    Frames(1);
    // The order is the point: the rival's call uses the pickup up without paying, so the player's
    // call after it must change nothing.
    gem.Collect(rival);
    gem.Collect(player);
    EXPECT_EQ(Paid(), 0);
    EXPECT_FALSE(AmountShown(gem));
}

TEST_F(GemItemTest, APickupBackFromThePoolCanBeTakenAgain) {
    GemItem& gem = Pickup({50, 50});
    Car& player = TakeCar(true, {-50, -50});
    gem.Collect(player);
    // The frames let the effects of being collected get under way, so the checks below see them
    // undone and not merely never begun.
    Frames(10);
    gem.Deactivate();
    GemItem& again = Pickup({50, 50});
    // The pool row asks for more than one copy. A different copy would never have been collected,
    // and the checks below would pass without proving any reset.
    ASSERT_EQ(&again, &gem) << "the pool hands out the same copy";
    EXPECT_FALSE(again.IsCollected());
    EXPECT_FALSE(AmountShown(again));
    EXPECT_FLOAT_EQ(again.icon->GetColor().a, 1);
    again.Collect(player);
    EXPECT_EQ(Paid(), 2 * GemItem::kRubiesPerPickup);
}

}  // namespace
}  // namespace race_test
