/*
 * Builds the ids that contain a number: a fixed word, the number in decimal and, for two of them,
 * a stage that brings its own colon. Numbers are not checked or padded.
 */
#include "services/analytics_events.hpp"

#include <fmt/format.h>

namespace analytics_events {

std::string Level(int levelId) { return fmt::format("Level{}", levelId); }

std::string UseCar(int carId, std::string_view stage) { return fmt::format("UseCar{}{}", carId, stage); }

std::string HighLevel(int levelId) { return fmt::format("HighLevel{}", levelId); }

std::string HighCar(int carId) { return fmt::format("HighCar{}", carId); }

std::string InGameTutorial(int showing, std::string_view stage) {
    return fmt::format("InGameTutorial{}{}", showing, stage);
}

std::string ExChange(int exchanges) { return fmt::format("ExChange:{}", exchanges); }

}  // namespace analytics_events
