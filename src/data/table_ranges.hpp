#pragma once
// The values a table may hold in the columns where the game breaks outside a
// range: the road's scale is what the segment templates and the start grid
// are laid out for, and every price and payout is at least the smallest
// amount the yard can charge or pay. The table check holds every row to these.

#include "data/table_kind.hpp"

#include <limits>
#include <span>
#include <string_view>

/// The scales the road and the start grid are built for: the shipped levels'
/// narrowest and widest roads. Below it the cars no longer fit the narrow grid
/// between the walls; above it the turns outgrow what the ropes reach.
inline constexpr double kLeastRoadScale = 0.8;
inline constexpr double kMostRoadScale = 1.2;

/// One column's allowed values, both ends included.
struct ColumnRange {
    TableKind table;
    std::string_view column;
    double least;
    double most;
    /// What a value outside the range does to the game, for the problem report.
    std::string_view why;
};

inline constexpr double kNoUpperLimit = std::numeric_limits<double>::infinity();

/// Every ranged column of every table, in load order.
std::span<const ColumnRange> ColumnRanges();
