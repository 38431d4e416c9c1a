#pragma once
// Which tables a start uses. The set begins as the last good one (the packed
// copies, later the cache) and takes a newer table only when the whole set,
// checked together, gains no problem by it: a table that is fine on its own can
// still break the set it joins (a car whose name the text table lacks).

#include "data/table_check.hpp"

#include <array>
#include <optional>
#include <vector>

/// A newer text for each table, where there is one.
using TableCandidates = std::array<std::optional<TableText>, kAllTables.size()>;

class TableSetChoice {
public:
    /// Checks the set to fall back on; its own problems, if any, stay and count as known.
    explicit TableSetChoice(TableTexts fallback);

    /// Takes every candidate that joins without adding a problem to the set: all of them
    /// together when they fit together, else one at a time for as long as another fits.
    /// Returns which were taken.
    std::array<bool, kAllTables.size()> Take(const TableCandidates& candidates);

    const TableTexts& Texts() const { return texts_; }
    /// The check of the set as it now stands.
    const TableSetCheck& Check() const { return check_; }
    /// The problems the table's last candidate tried alone would have added; empty once one joined.
    const std::vector<CsvProblem>& Refusal(TableKind kind) const {
        return refusals_[static_cast<std::size_t>(kind)];
    }

private:
    /// Moves to the trial set when its check adds no problem; returns the problems it would add.
    std::vector<CsvProblem> Join(const TableTexts& trial);

    TableTexts texts_;
    TableSetCheck check_;
    std::array<std::vector<CsvProblem>, kAllTables.size()> refusals_;
};
