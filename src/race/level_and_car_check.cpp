#include "race/level_and_car_check.hpp"

#include <fmt/format.h>

#include "data/data_manager.hpp"

// The ids the tables give back are compared with the ids asked for.
std::optional<std::string> MissingLevelOrCar(const DataManager& data, int level, std::optional<int> carId) {
    if (data.GetLevelByID(level).id != level) return fmt::format("the tables have no level {}", level);
    if (carId && data.GetCarByID(*carId).id != *carId) return fmt::format("the tables have no car {}", *carId);
    return std::nullopt;
}
