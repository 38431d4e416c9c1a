/*
 * Ties each output file name to the function that synthesises it, the moment it is heard and the
 * peak level meant for it. The makers sit in the table as plain function pointers, so reading the
 * catalogue renders nothing; a sound is computed when a caller invokes `make`. Callers reach the
 * table through one accessor, as a read-only span.
 */
#include "sound_catalogue.hpp"

#include "sounds.hpp"

namespace sound_gen {
namespace {

// For the numbers 0 to 27 an entry's position equals its number, so insert nothing between them;
// the tyres, at -1, come last and shift nobody. Peaks set the balance between files: 0.95 for the
// crash against 0.35 for a scroll step is about 8.7 dB.
constexpr CatalogueEntry kCatalogue[] = {
    {0, "explosion.wav", "the player's car crashes", Explosion, 0.95},
    {1, "happy_success.wav", "a continue video was watched; a mission is claimed", HappySuccess, 0.75},
    {2, "menu_button_down.wav", "a menu button is pressed", MenuButtonDown, 0.55},
    {3, "menu_button_up.wav", "a menu button is released (unused for now)", MenuButtonUp, 0.45},
    {4, "menu_scroll.wav", "a list scrolls by a step (unused for now)", MenuScroll, 0.35},
    {5, "popup.wav", "the daily-rewards or missions popup opens", Popup, 0.6},
    {6, "rope_fling.wav", "the rope is thrown (unused for now)", RopeFling, 0.6},
    {7, "gem_collect.wav", "a ruby is picked up, or a flying ruby reaches the counter", GemCollect, 0.65},
    {8, "tick.wav", "the continue countdown, on each whole second", Tick, 0.5},
    {9, "tock.wav", "the continue countdown, on each half second", Tock, 0.5},
    {10, "level_up.wav", "a level is gained (unused for now)", LevelUp, 0.8},
    {11, "daily_claim.wav", "a daily reward is claimed", DailyClaim, 0.75},
    {12, "daily_car_unlock.wav", "the daily car is revealed", DailyCarUnlock, 0.9},
    {13, "unlock_car.wav", "a car is unlocked (unused for now)", UnlockCar, 0.7},
    {14, "gem_bonus.wav", "the new-car screen opens", GemBonus, 0.75},
    {15, "error.wav", "a refused action, such as a purchase with too little gold", Error, 0.4},
    {16, "slide_open.wav", "a panel slides open (unused for now)", SlideOpen, 0.45},
    {17, "lightning_shock.wav", "the rope's lightning while it holds a pin (faded in and out)", LightningShock, 0.6},
    {18, "vip_activate.wav", "VIP is switched on (unused for now)", VipActivate, 0.8},
    {19, "game_end.wav", "the confetti at the finish line", FinishConfetti, 0.85},
    {20, "bg_music.wav", "the background music, looping", MusicLoop, 0.8},
    {21, "at_fail.wav", "the failed-race screen opens", RaceFailed, 0.75},
    {22, "at_start.wav", "the last beat of the race countdown: go", GoBeep, 0.45},
    {23, "at_merge.wav", "two cars merge", Merge, 0.8},
    {24, "at_delete.wav", "a car is sold from the yard", Delete, 0.7},
    {25, "at_road_fish.wav", "the completed-race screen opens", RaceCompleted, 0.85},
    {26, "at_start01.wav", "the earlier beats of the race countdown", CountdownBeep, 0.4},
    {27, "at_car01.wav", "the motor during a race, looping", CarEngineLoop, 0.5},
    {-1, "tire_screech.wav", "the tyres while the car drifts (faded in and out)", TireScreech, 0.55},
};

}  // namespace

// The span borrows the static array, so it stays valid for the whole run, and its length follows
// the table.
std::span<const CatalogueEntry> Catalogue() { return kCatalogue; }

}  // namespace sound_gen
