#pragma once
// The six designer tables, in the order the game loads them.

#include <array>
#include <optional>
#include <string_view>

enum class TableKind { Level, Car, Base, Rand, Lan, Shop };

inline constexpr std::array<TableKind, 6> kAllTables{TableKind::Level, TableKind::Car, TableKind::Base,
                                                     TableKind::Rand,  TableKind::Lan, TableKind::Shop};

/// The table's base name: "level", "car", "base", "rand", "lan", "shop".
std::string_view TableBaseName(TableKind kind);
/// The table's file name on the server and in the cache: base name + ".csv".
std::string_view TableFileName(TableKind kind);
/// The table whose base name or file name this is.
std::optional<TableKind> TableFromName(std::string_view name);
