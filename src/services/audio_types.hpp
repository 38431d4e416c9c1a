#pragma once
// The game's sound list. Each sound's number is also the number of its clip
// and of its output group in the SoundManager; the files are the ones in
// assets/sounds (see its README). The tyre screech is kept outside the list:
// the SoundManager picks it from its own list of screech clips.

#include <optional>
#include <string_view>

enum class AudioTypes {
    Explosion = 0,
    HappySuccess = 1,
    MenuButtonDown = 2,
    MenuButtonUp = 3,
    MenuScroll = 4,
    Popup = 5,
    RopeFling = 6,
    GemCollect = 7,
    Tick = 8,
    Tock = 9,
    LevelUp = 10,
    DailyClaim = 11,
    DailyCarUnlock = 12,
    UnlockCar = 13,
    GemBonus = 14,
    Error = 15,
    SlideOpen = 16,
    LightningShock = 17,
    VIPActivate = 18,
    GameEnd = 19,
    BGMusic = 20,
    AT_Fail = 21,
    AT_Start = 22,
    AT_Merge = 23,
    AT_Delete = 24,
    AT_RoadFish = 25,
    AT_START01 = 26,
    AT_CAR01 = 27,
};

inline constexpr int kAudioTypeCount = 28;

/// The tyre screech's file, under the assets.
inline constexpr std::string_view kTireScreechFile = "sounds/tire_screech.wav";

/// The sound of that number, when the list has one.
std::optional<AudioTypes> AudioTypeOf(int number);
/// Its name in the list ("AT_START01"), which is also its output group's name.
std::string_view AudioTypeName(AudioTypes sound);
/// Its file, under the assets ("sounds/at_start01.wav").
std::string_view AudioTypeFile(AudioTypes sound);
