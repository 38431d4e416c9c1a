/*
 * Builds the full list of car setups from the car table, one for each id up to the highest, and
 * keeps each family within the known types.
 */
#include "race/car_setup_list.hpp"

#include <algorithm>

#include "data/config_tables.hpp"

CarTypes CarTypeOf(const data::Car& car) {
    return static_cast<CarTypes>(std::clamp(car.carType, static_cast<int>(CarTypes::NormalCar),
                                            static_cast<int>(CarTypes::NeonCar)));
}

ReorderableListCar CarSetupsFromTable(const ConfigTables& tables) {
    int highestId = 0;
    for (const data::Car& car : tables.cars) highestId = std::max(highestId, car.id);
    ReorderableListCar setups;
    // Gaps in the ids are filled too, which keeps car n at entry n − 1: ids 1, 2 and 4 give four
    // setups. An empty table gives an empty list.
    for (int id = 1; id <= highestId; ++id) {
        CarSetup setup;
        setup.Type = CarTypeOf(tables.GetCarByID(id));
        setup.Id = id;
        setup.skinId = id;
        setups.Add(std::move(setup));
    }
    return setups;
}
