/*
 * Builds what a run of the game is given: the starting record, the timed steps, the command line
 * and the script text. GameArguments takes the frame limit and ScriptText the steps from a
 * Session, so both must get the same one for a run.
 */
#include "kill_harness/session_script.hpp"

#include <nlohmann/json.hpp>

namespace kill_harness {
namespace {

// The splash covers the yard for its first 180 frames. The shop's panel and
// the store's dialog take a few frames to come in; the race (level 3, with
// its countdown) has shown its end screen by frame 1500.
constexpr int kYardShown = 200;

// Pairs in braces become a JSON object, while the two plain strings of a drag become an array. The
// merge gives frame 300, its two slots and 10 frames.
nlohmann::json Entry(const Step& step) {
    if (const Tap* tap = std::get_if<Tap>(&step.action)) return {{"frame", step.frame}, {"tap", tap->element}};
    const Drag& drag = std::get<Drag>(step.action);
    return {{"frame", step.frame}, {"drag", {drag.from, drag.to}}, {"frames", drag.frames}};
}

}  // namespace

data::UserData StartingYard() {
    data::UserData record;
    record.gold = 100000;
    record.diamond = 50;
    record.gas = 5;
    record.curLvId = 3;
    record.guideStep = 3;
    record.carLv = 2;
    const int cars[] = {1, 1, 2};
    // Fills twelve slots: cars 1, 1 and 2, then 0 for the rest. The test on pos also keeps the
    // index inside the three-element array.
    for (int pos = 0; pos < 12; ++pos) record.carPortList.emplace_back(pos, pos < 3 ? cars[pos] : 0);
    return record;
}

Session WholeSession() {
    // The counts after the steps restate what the steps do, and main builds its expectations from
    // this session, so change them together. A step's frame must stay below `frames`: the claim at
    // 1500 leaves ten frames before the run ends.
    return {.steps = {{"open the shop", kYardShown, Tap{"MainPanel/TopBar/Diamond/Shop"}},
                      {"ask for the pack", kYardShown + 30, Tap{"ShopPanel/root/Center/4/Buy"}},
                      {"confirm in the store", kYardShown + 40, Tap{"DesktopPurchaseOverlay/Screen/Panel/Buy"}},
                      {"close the shop", kYardShown + 60, Tap{"ShopPanel/root/Close"}},
                      {"quick-buy a car", kYardShown + 90, Tap{"MainPanel/BottomBar/FastBuy"}},
                      {"merge", kYardShown + 100, Drag{"MainPanel/Board/Slot0", "MainPanel/Board/Slot1"}},
                      {"sell", kYardShown + 130, Drag{"MainPanel/Board/Slot2", "MainPanel/BottomBar/Sell"}},
                      {"start the race", kYardShown + 160, Tap{"MainPanel/Platform/Start"}},
                      {"claim the race's reward", 1500, Tap{kClaimButton}}},
            .frames = 1510,
            .purchases = 1,
            .races = 1,
            .claimTimes = 3,
            .carsBought = 1,
            .merges = 1,
            .soldSlot = 2};
}

// The counts keep their defaults, so a restart declares no purchase, race, merge or sale of its
// own.
Session Restart() { return {.steps = {}, .frames = 5}; }

std::vector<std::string> GameArguments(const std::string& dataDir, const std::string& scriptFile,
                                       const Session& session) {
    return {"--headless", "--window", "240x240",  "--autopilot", "--seed",  "7", "--data-dir",
            dataDir,      "--input",  scriptFile, "--frames",    std::to_string(session.frames)};
}

std::string ScriptText(const Session& session) {
    std::string text;
    for (const Step& step : session.steps) text += Entry(step).dump() + "\n";
    return text;
}

}  // namespace kill_harness
