#pragma once
// The sessions the kill harness plays through the real game: the player's
// yard as it stands at the start, the steps of a whole session (buy a
// diamond pack in the shop, quick-buy a car, merge, sell, race, claim the
// race's reward) and the short restart that lets the store hand over what
// it kept and then quits. Every step lives here, so a screen that renames a
// button, or a new screen with a claim of its own, changes one line.

#include <string>
#include <variant>
#include <vector>

#include "data/user_data.hpp"

namespace kill_harness {

/// The end screen's claim of the race's reward: the triple, free on the first levels.
inline constexpr const char* kClaimButton = "EndRacePanel/Completed/RewardX3";
/// The pack the session buys in the shop.
inline constexpr const char* kBoughtPack = "tallomir_pay_item_3";

struct Tap {
    std::string element;
};

struct Drag {
    std::string from, to;
    int frames = 10;
};

struct Step {
    std::string what;  // as failures name it
    int frame = 0;
    std::variant<Tap, Drag> action;
};

/// What one run of the game plays, and what it may do to the record.
struct Session {
    std::vector<Step> steps;
    /// The run quits after this many frames (the settings store is saved on the way out).
    int frames = 0;
    /// Purchases of kBoughtPack the steps make, races they claim, cars they quick-buy and merges.
    int purchases = 0;
    int races = 0;
    /// How many times each race's claim pays the level's reward (the triple claim: 3).
    int claimTimes = 1;
    int carsBought = 0;
    int merges = 0;
    /// The slot whose car the steps sell, if they sell one.
    int soldSlot = -1;
};

/// The yard every trial starts from: the tutorial done, level 3 next, gold
/// to spend, two equal cars to merge on slots 0 and 1 and one to sell on slot 2.
data::UserData StartingYard();

/// The whole session. Its frames hold for the game's options below.
Session WholeSession();
/// The restart after a kill: nothing to tap; the store hands over what it kept as the game starts.
Session Restart();

/// The command line (after the game's path) of a run of `session` in `dataDir`:
/// headless on the smallest window, the autopilot racing, a fixed seed.
std::vector<std::string> GameArguments(const std::string& dataDir, const std::string& scriptFile,
                                       const Session& session);

/// The script of the session for --input, one entry a line.
std::string ScriptText(const Session& session);

}  // namespace kill_harness
