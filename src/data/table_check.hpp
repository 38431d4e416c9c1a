#pragma once
// The designers' check of a table set before it ships or goes on the
// configuration server. The game trusts its tables: it loads any text that
// follows the CSV dialect and then assumes the rows make sense. This finds the
// rows that would break a race, the yard or a screen, each at the cell that
// shows the fault.

#include "data/config_tables.hpp"
#include "data/csv_reader.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TableFolderCheck {
    /// The tables that loaded; a table that did not stays empty.
    ConfigTables tables;
    /// Every problem found, table by table in load order; none means the set is fit to ship.
    std::vector<CsvProblem> problems;
};

/// The table's file in `folder` as problems name it: `folder` / file name.
std::string TableFilePath(const std::filesystem::path& folder, TableKind kind);
/// The text of the table's file in `folder`; nullopt, with a problem appended, when it cannot be read.
std::optional<std::string> ReadTableFile(const std::filesystem::path& folder, TableKind kind,
                                         std::vector<CsvProblem>& problems);

/// Reads the six tables from `folder` and checks each on its own and against the others.
TableFolderCheck CheckTableFolder(const std::filesystem::path& folder);
