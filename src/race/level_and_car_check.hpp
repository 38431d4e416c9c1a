#pragma once
// The level and car a race or a drive is asked for, checked against the
// tables before anything is built: the tables answer an unknown id with
// another row, which would race a level or a car nobody asked for.

#include <optional>
#include <string>

class DataManager;

/// What the tables lack of the level and car, if anything ("the tables have no level 30").
std::optional<std::string> MissingLevelOrCar(const DataManager& data, int level, std::optional<int> carId);
