#pragma once
// The one check of a table set, before it ships, before it goes on the
// configuration server, and in the game before a downloaded or cached table is
// used: the dialect, every column named, every number a cell must hold, the
// ranges the game can build and pay out, the references between tables, and
// the rows that would break a race, the yard or a screen, each reported at the
// cell that shows the fault.

#include "data/config_tables.hpp"
#include "data/csv_reader.hpp"
#include "data/table_kind.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// One table of a set as read from somewhere.
struct TableText {
    /// The path or URL the problems name.
    std::string origin;
    /// nullopt: it could not be read.
    std::optional<std::string> text;
};

/// A set's tables, indexed by TableKind.
using TableTexts = std::array<TableText, kAllTables.size()>;

struct TableSetCheck {
    /// The tables that loaded; a table that did not stays empty.
    ConfigTables tables;
    /// Every problem found, table by table in load order; none means the set is fit to use.
    std::vector<CsvProblem> problems;
};

/// Checks each table on its own and against the others.
TableSetCheck CheckTableSet(const TableTexts& texts);

/// The table's file in `folder` as problems name it: `folder` / file name.
std::string TableFilePath(const std::filesystem::path& folder, TableKind kind);
/// The text of the table's file in `folder`; nullopt, with a problem appended, when it cannot be read.
std::optional<std::string> ReadTableFile(const std::filesystem::path& folder, TableKind kind,
                                         std::vector<CsvProblem>& problems);
/// The six table files of `folder`, each named by its path.
TableTexts ReadTableFolder(const std::filesystem::path& folder);

/// Reads the six tables from `folder` and checks them as a set.
TableSetCheck CheckTableFolder(const std::filesystem::path& folder);
