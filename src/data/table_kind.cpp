/*
 * Translates between table kinds and their names in both directions, using one constant array with
 * a row per kind.
 */
#include "data/table_kind.hpp"

namespace {

struct TableNames {
    TableKind kind;
    std::string_view base;
    std::string_view file;
};

// Rows must stay in enum order because NamesOf uses the kind's value as the index: Base is 2 and
// reads the third row.
constexpr std::array<TableNames, 6> kNames{{
    {TableKind::Level, "level", "level.csv"},
    {TableKind::Car, "car", "car.csv"},
    {TableKind::Base, "base", "base.csv"},
    {TableKind::Rand, "rand", "rand.csv"},
    {TableKind::Lan, "lan", "lan.csv"},
    {TableKind::Shop, "shop", "shop.csv"},
}};

const TableNames& NamesOf(TableKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view TableBaseName(TableKind kind) { return NamesOf(kind).base; }

std::string_view TableFileName(TableKind kind) { return NamesOf(kind).file; }

std::optional<TableKind> TableFromName(std::string_view name) {
    // The match is exact: "car" and "car.csv" give Car, "Car" gives nullopt.
    for (const TableNames& names : kNames) {
        if (name == names.base || name == names.file) return names.kind;
    }
    return std::nullopt;
}
