#pragma once
// The designer tables' records as JSON, for looking at what the game reads from
// a table. Gold amounts are decimal text, since they outgrow every JSON number.

#include "data/config_tables.hpp"

#include <nlohmann/json_fwd.hpp>

/// The parsed records of one table: an array of rows, or for base.csv the single object the game uses.
nlohmann::ordered_json TableAsJson(const ConfigTables& tables, TableKind kind);
