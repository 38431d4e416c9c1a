#pragma once
// The list of every car's setup that the player's profile keeps: the setup of
// car n is entry n − 1.

#include "data/table_records.hpp"
#include "foundation/reorderable_list.hpp"
#include "race/car_setup.hpp"

class ConfigTables;

using ReorderableListCar = Quorvane::ReorderableList<CarSetup>;

/// One setup per car id from 1 to the highest id of the car table, each wearing
/// its own picture. A car's family is its record's `carType`, clamped into the
/// CarTypes range (a table naming an unknown family still gets a car that can
/// be built).
ReorderableListCar CarSetupsFromTable(const ConfigTables& tables);
/// The family a car record names, clamped into the CarTypes range.
CarTypes CarTypeOf(const data::Car& car);
