/*
 * Tries newer tables against the current set, counting only problems that its last check lacks.
 * Take builds the trial sets and Join judges them. An accepted trial replaces texts and check
 * together, so later trials are measured against it.
 */
#include "data/table_set_choice.hpp"

#include <set>
#include <string>
#include <utility>

namespace {

std::size_t Index(TableKind kind) { return static_cast<std::size_t>(kind); }

/// The problems of `check` that `known` does not hold.
std::vector<CsvProblem> NewProblems(const TableSetCheck& check, const TableSetCheck& known) {
    // Problems match by their text, so one that merely reads differently counts as new.
    std::set<std::string> seen;
    for (const CsvProblem& problem : known.problems) seen.insert(problem.ToString());
    std::vector<CsvProblem> added;
    for (const CsvProblem& problem : check.problems) {
        if (!seen.contains(problem.ToString())) added.push_back(problem);
    }
    return added;
}

}  // namespace

// texts_ must stay declared before check_, whose initialiser reads it after the move.
TableSetChoice::TableSetChoice(TableTexts fallback) : texts_(std::move(fallback)), check_(CheckTableSet(texts_)) {}

std::array<bool, kAllTables.size()> TableSetChoice::Take(const TableCandidates& candidates) {
    std::array<bool, kAllTables.size()> taken{};
    std::vector<TableKind> waiting;
    TableTexts all = texts_;
    for (TableKind kind : kAllTables) {
        if (!candidates[Index(kind)]) continue;
        waiting.push_back(kind);
        all[Index(kind)] = *candidates[Index(kind)];
    }
    if (waiting.empty()) return taken;
    if (Join(all).empty()) {
        for (TableKind kind : waiting) taken[Index(kind)] = true;
        return taken;
    }
    // A join can supply what an earlier refusal lacked, so passes repeat until one takes nothing:
    // if A needs B, pass one takes B, pass two A.
    for (bool joined = true; joined;) {
        joined = false;
        for (TableKind kind : waiting) {
            if (taken[Index(kind)]) continue;
            TableTexts trial = texts_;
            trial[Index(kind)] = *candidates[Index(kind)];
            refusals_[Index(kind)] = Join(trial);
            if (refusals_[Index(kind)].empty()) taken[Index(kind)] = joined = true;
        }
    }
    return taken;
}

std::vector<CsvProblem> TableSetChoice::Join(const TableTexts& trial) {
    TableSetCheck check = CheckTableSet(trial);
    std::vector<CsvProblem> added = NewProblems(check, check_);
    if (added.empty()) {
        texts_ = trial;
        check_ = std::move(check);
    }
    return added;
}
