/*
 * Looks up a sound's name and file in a fixed table indexed by the sound's number. AudioTypeOf()
 * turns a raw number into a sound after a range check; the two lookups trust the value they get.
 */
#include "services/audio_types.hpp"

#include <array>

namespace {

// Both views point at string literals, so what the lookups return stays valid for the whole run.
struct Entry {
    std::string_view name;
    std::string_view file;
};

// In the list's order: an entry's place is its sound's number.
constexpr std::array<Entry, kAudioTypeCount> kCatalogue{{
    {"Explosion", "sounds/explosion.wav"},
    {"HappySuccess", "sounds/happy_success.wav"},
    {"MenuButtonDown", "sounds/menu_button_down.wav"},
    {"MenuButtonUp", "sounds/menu_button_up.wav"},
    {"MenuScroll", "sounds/menu_scroll.wav"},
    {"Popup", "sounds/popup.wav"},
    {"RopeFling", "sounds/rope_fling.wav"},
    {"GemCollect", "sounds/gem_collect.wav"},
    {"Tick", "sounds/tick.wav"},
    {"Tock", "sounds/tock.wav"},
    {"LevelUp", "sounds/level_up.wav"},
    {"DailyClaim", "sounds/daily_claim.wav"},
    {"DailyCarUnlock", "sounds/daily_car_unlock.wav"},
    {"UnlockCar", "sounds/unlock_car.wav"},
    {"GemBonus", "sounds/gem_bonus.wav"},
    {"Error", "sounds/error.wav"},
    {"SlideOpen", "sounds/slide_open.wav"},
    {"LightningShock", "sounds/lightning_shock.wav"},
    {"VIPActivate", "sounds/vip_activate.wav"},
    {"GameEnd", "sounds/game_end.wav"},
    {"BGMusic", "sounds/bg_music.wav"},
    {"AT_Fail", "sounds/at_fail.wav"},
    {"AT_Start", "sounds/at_start.wav"},
    {"AT_Merge", "sounds/at_merge.wav"},
    {"AT_Delete", "sounds/at_delete.wav"},
    {"AT_RoadFish", "sounds/at_road_fish.wav"},
    {"AT_START01", "sounds/at_start01.wav"},
    {"AT_CAR01", "sounds/at_car01.wav"},
}};

// No range check: the value must be one of the list's. AT_Fail, number 21, reads the 22nd entry.
const Entry& EntryOf(AudioTypes sound) { return kCatalogue[static_cast<std::size_t>(sound)]; }

}  // namespace

std::optional<AudioTypes> AudioTypeOf(int number) {
    // 27 gives AT_CAR01, the last sound; 28 and -1 give nothing.
    if (number < 0 || number >= kAudioTypeCount) return std::nullopt;
    return static_cast<AudioTypes>(number);
}

std::string_view AudioTypeName(AudioTypes sound) { return EntryOf(sound).name; }

std::string_view AudioTypeFile(AudioTypes sound) { return EntryOf(sound).file; }
