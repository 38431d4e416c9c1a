#pragma once
// Whole, valid table sets for tests that need the game to accept them: the
// shipped tables as text, read from the source tree whatever root the assets
// are given, and single cells changed in place.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "data/csv_reader.hpp"
#include "data/table_kind.hpp"
#include "platform/system/text_file.hpp"

namespace table_texts {

inline std::string Shipped(TableKind kind) {
    const std::filesystem::path file = std::filesystem::path(TALLOMIR_ASSET_DIR) / "data" / TableFileName(kind);
    return rt::ReadTextFile(file).value_or("");
}

/// A table's text after an edit, and "LINE:COLUMN" of the cell that shows it.
struct Edited {
    std::string text;
    std::string where;
};

/// The text with the unquoted cell of data row `row` (0: the first after the header) in
/// `column` replaced by `value`.
inline Edited WithCell(std::string text, std::size_t row, std::string_view column, std::string_view value) {
    const std::vector<CsvRow> rows = ReadCsvRows(text);
    std::size_t index = 0;
    while (index < rows.front().cells.size() && rows.front().cells[index].text != column) ++index;
    const CsvCell& cell = rows.at(row + 1).cells.at(index);
    std::size_t offset = 0;
    for (int line = 1; line < cell.line; ++line) offset = text.find('\n', offset) + 1;
    offset += static_cast<std::size_t>(cell.column - 1);
    EXPECT_NE(text[offset], '"') << "WithCell changes unquoted cells only";
    text.replace(offset, cell.text.size(), value);
    return {std::move(text), std::to_string(cell.line) + ":" + std::to_string(cell.column)};
}

/// The text with line `line` (1: the header) replaced by `row`.
inline std::string WithLine(const std::string& text, int line, const std::string& row) {
    std::size_t start = 0;
    for (int before = 1; before < line; ++before) start = text.find('\n', start) + 1;
    return text.substr(0, start) + row + text.substr(text.find('\n', start));
}

/// The cell of data row `row` in `column`, as the reader gives it.
inline std::string CellText(const std::string& text, std::size_t row, std::string_view column) {
    const std::vector<CsvRow> rows = ReadCsvRows(text);
    for (std::size_t index = 0; index < rows.front().cells.size(); ++index) {
        if (rows.front().cells[index].text == column) return rows.at(row + 1).cells.at(index).text;
    }
    return "";
}

/// A number as a designer writes it: 0.8, not 0.800000.
inline std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace table_texts
