#include "progression/mission_chain.hpp"

#include <string>

#include "data/language_keys.hpp"

namespace {

/// A chain step: collect `target` rubies across races, kept across runs of the
/// app. The description is a language key; the list puts the target in its "{0}".
BaseMission CollectRubies(int step, int target, int reward) {
    const std::string key = "Mission" + std::to_string(step) + "Rubies";
    return BaseMission("mission." + std::to_string(step), std::string(lan::kMissionCollectRubies),
                       MissionsType::RubiesCollected, true, true, target, key, reward);
}

}  // namespace

std::vector<BaseMission> GameMissionChain() {
    struct Step {
        int target;
        int reward;
    };
    // Each step asks for a little more than the last and pays about a third of what it asks.
    constexpr Step kSteps[] = {{5, 5}, {10, 5}, {20, 10}, {30, 10}, {50, 15}, {75, 25}, {100, 30},
                               {150, 50}, {200, 60}, {300, 100}};
    std::vector<BaseMission> chain;
    int step = 1;
    for (const Step& s : kSteps) chain.push_back(CollectRubies(step++, s.target, s.reward));
    return chain;
}
